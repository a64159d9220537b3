// Fuzzes the content pack reader at both of its layers. An input whose first byte is even is a
// pack file as it stands (header, compressed body); an odd one is an inflated body (the index
// and the entries), compressed and given a header declaring the entry count of its second byte,
// so that the index checks see arbitrary bytes rather than zlib's refusals. A pack that opens is
// read whole: every entry, every listing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/content_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace platform;
  if (size < 2) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::string bytes = data[0] % 2 == 0 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1)
                                             : WrapContentPackBody(rest, data[1]);
  std::string error;
  const auto pack = ContentPack::FromBytes(bytes, "fuzz", error);
  if (!pack) return 0;
  std::string text;
  for (const std::string& path : pack->Paths()) {
    pack->Read(path, text, error, 1u << 20);
    pack->Exists(path);
    pack->List(path.substr(0, path.find('/')), ".json", false);
  }
  pack->List("", "", true);
  return 0;
}
