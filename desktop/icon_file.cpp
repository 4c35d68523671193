// kinlist-icon: writes the window's icon as a PNG file for the desktop, at
// a whole multiple of its 32 × 32 pixels. Run by the build only.
//
//   kinlist-icon SCALE FILE

#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "desktop/icon_image.h"
#include "desktop/png_image.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kinlist-icon SCALE FILE\n";
    return 2;
  }
  try {
    const std::string png = kinlist::png_image(kinlist::icon_image(std::stoi(argv[1])));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) {
      std::cerr << "kinlist-icon: cannot write " << argv[2] << "\n";
      return 1;
    }
  } catch (const std::exception& failure) {
    std::cerr << "kinlist-icon: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
