// content_pack: writes the content pack an install ships.
//   content_pack CONTENT_FOLDER PACK_FILE
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content_pack/content_packer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: content_pack CONTENT_FOLDER PACK_FILE\n");
    return 2;
  }
  std::vector<std::string> problems;
  const std::string pack = tools::PackContentFolder(argv[1], problems);
  for (const std::string& p : problems) std::fprintf(stderr, "content_pack: %s\n", p.c_str());
  if (pack.empty()) return 1;
  // Written beside the target and renamed over it, so a failed write leaves no half pack.
  const std::filesystem::path target = argv[2], partial = target.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out.write(pack.data(), std::streamsize(pack.size())) || !out.flush()) {
      std::fprintf(stderr, "content_pack: cannot write %s\n", partial.c_str());
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(partial, target, ec);
  if (ec) {
    std::fprintf(stderr, "content_pack: cannot write %s: %s\n", target.c_str(), ec.message().c_str());
    return 1;
  }
  return 0;
}
