#include "desktop/png_image.h"

#include <algorithm>
#include <stdexcept>

namespace kinlist {
namespace {

// The largest stored deflate block.
constexpr std::size_t block_limit = 65535;

std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t crc = 0xffffffffu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
  }
  return crc ^ 0xffffffffu;
}

std::uint32_t adler32(const std::string& bytes) {
  std::uint32_t a = 1, b = 0;
  for (const char c : bytes) {
    a = (a + static_cast<unsigned char>(c)) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

void put32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

// A chunk: length, type, data and the CRC of type and data.
void put_chunk(std::string& out, const std::string& type, const std::string& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  const std::string body = type + data;
  out += body;
  put32(out, crc32(body));
}

// A zlib stream of stored blocks, each with its length and the length's
// complement, least significant byte first; the last one is marked final.
std::string stored_zlib_stream(const std::string& raw) {
  std::string stream = "\x78\x01";
  std::size_t at = 0;
  do {
    const std::size_t length = std::min(block_limit, raw.size() - at);
    const bool final = at + length == raw.size();
    stream += static_cast<char>(final ? 1 : 0);
    stream += static_cast<char>(length & 0xff);
    stream += static_cast<char>(length >> 8);
    stream += static_cast<char>(~length & 0xff);
    stream += static_cast<char>((~length >> 8) & 0xff);
    stream.append(raw, at, length);
    at += length;
  } while (at < raw.size());
  put32(stream, adler32(raw));
  return stream;
}

}  // namespace

std::string png_image(const ArgbImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() !=
          static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    throw std::invalid_argument("png_image: the pixels do not fill the image's size");
  }
  // Each row: filter type 0 (none), then red, green, blue and alpha.
  std::string raw;
  raw.reserve(image.pixels.size() * 4 + static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    raw += '\0';
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t p =
          image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                       static_cast<std::size_t>(x)];
      for (const int shift : {16, 8, 0, 24}) raw += static_cast<char>((p >> shift) & 0xff);
    }
  }

  std::string header;
  put32(header, static_cast<std::uint32_t>(image.width));
  put32(header, static_cast<std::uint32_t>(image.height));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  put_chunk(png, "IHDR", header);
  put_chunk(png, "IDAT", stored_zlib_stream(raw));
  put_chunk(png, "IEND", "");
  return png;
}

}  // namespace kinlist
