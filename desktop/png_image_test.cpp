#include "desktop/png_image.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kinlist {
namespace {

std::uint32_t get32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

struct Chunk {
  std::string type;
  std::string data;
};

// The chunks of a PNG file, after its signature.
std::vector<Chunk> chunks_of(const std::string& png) {
  std::vector<Chunk> chunks;
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const std::uint32_t length = get32(png, at);
    chunks.push_back({png.substr(at + 4, 4), png.substr(at + 8, length)});
    at += 12 + length;
  }
  EXPECT_EQ(at, png.size()) << "the last chunk ends the file";
  return chunks;
}

// The data of a zlib stream of stored deflate blocks, checking the frame of
// each block on the way.
std::string unstore(const std::string& stream, int& blocks) {
  EXPECT_EQ(stream.substr(0, 2), "\x78\x01");
  std::string data;
  std::size_t at = 2;
  blocks = 0;
  bool final = false;
  while (!final && at + 5 <= stream.size()) {
    final = stream[at] == 1;
    EXPECT_TRUE(stream[at] == 0 || stream[at] == 1) << "a stored block, final or not";
    const auto byte_at = [&](std::size_t i) {
      return static_cast<unsigned>(static_cast<unsigned char>(stream[at + i]));
    };
    const unsigned length = byte_at(1) | byte_at(2) << 8;
    const unsigned complement = byte_at(3) | byte_at(4) << 8;
    EXPECT_EQ(length ^ complement, 0xffffu);
    data += stream.substr(at + 5, length);
    at += 5 + length;
    ++blocks;
  }
  EXPECT_TRUE(final);
  EXPECT_EQ(at + 4, stream.size()) << "the checksum ends the stream";
  return data;
}

TEST(PngImageTest, OnePixelGivesTheBytesThatZlibGives) {
  // Made with Python's zlib.crc32 and zlib.adler32, and read back by
  // zlib.decompress.
  const std::string expected(
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00"
      "\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x10\x49\x44\x41\x54\x78\x01\x01"
      "\x05\x00\xfa\xff\x00\x11\x22\x33\x80\x01\x95\x00\xe7\xb3\x85\xd1\x71\x00\x00\x00\x00\x49"
      "\x45\x4e\x44\xae\x42\x60\x82",
      73);
  EXPECT_EQ(png_image({1, 1, {0x80112233u}}), expected);
}

TEST(PngImageTest, TheRowsComeBackFromTheStoredBlocks) {
  struct Case {
    const char* label;
    int width;
    int height;
    int blocks;
  };
  const std::vector<Case> cases = {
      {"one row", 3, 1, 1},
      {"one column", 1, 5, 1},
      {"the icon's size", 32, 32, 1},
      {"rows that fill one block exactly", 5461, 3, 1},
      {"rows that need a second block", 128, 128, 2},
  };
  for (const Case& c : cases) {
    ArgbImage image{c.width, c.height, {}};
    for (int i = 0; i < c.width * c.height; ++i) {
      image.pixels.push_back(static_cast<std::uint32_t>(i) * 2654435761u);
    }
    const std::string png = png_image(image);
    ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n") << c.label;
    const std::vector<Chunk> chunks = chunks_of(png);
    ASSERT_EQ(chunks.size(), 3u) << c.label;
    EXPECT_EQ(chunks[0].type, "IHDR") << c.label;
    EXPECT_EQ(get32(chunks[0].data, 0), static_cast<std::uint32_t>(c.width)) << c.label;
    EXPECT_EQ(get32(chunks[0].data, 4), static_cast<std::uint32_t>(c.height)) << c.label;
    EXPECT_EQ(chunks[0].data.substr(8), std::string("\x08\x06\x00\x00\x00", 5)) << c.label;
    EXPECT_EQ(chunks[1].type, "IDAT") << c.label;
    EXPECT_EQ(chunks[2].type, "IEND") << c.label;

    std::string rows;
    std::size_t next = 0;
    for (int y = 0; y < c.height; ++y) {
      rows += '\0';
      for (int x = 0; x < c.width; ++x) {
        const std::uint32_t p = image.pixels[next++];
        rows += static_cast<char>(p >> 16 & 0xff);
        rows += static_cast<char>(p >> 8 & 0xff);
        rows += static_cast<char>(p & 0xff);
        rows += static_cast<char>(p >> 24);
      }
    }
    int blocks = 0;
    EXPECT_TRUE(unstore(chunks[1].data, blocks) == rows) << c.label;
    EXPECT_EQ(blocks, c.blocks) << c.label;
  }
}

TEST(PngImageTest, PixelsThatDoNotFillTheSizeAreRefused) {
  EXPECT_THROW(png_image({0, 0, {}}), std::invalid_argument);
  EXPECT_THROW(png_image({2, 2, {1, 2, 3}}), std::invalid_argument);
  EXPECT_THROW(png_image({-1, -1, {1}}), std::invalid_argument);
}

}  // namespace
}  // namespace kinlist
