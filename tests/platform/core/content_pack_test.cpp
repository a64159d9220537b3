// The content pack: what is packed reads back the same through ContentFiles, and a pack that is
// truncated, corrupt, inconsistent or claims more than it may is refused whole, with a message
// that names the pack, the entry and the fault.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/content_files.h"
#include "platform/core/content_pack.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "support/temp_content.h"

using namespace platform;
using namespace testing_support;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The paths stand in ascending order because WriteContentPack refuses any other. "sprites" holds a
// .txt file directly and .json files only in its subfolders, so the listing checks can tell a flat
// listing from a recursive one and one extension from another.
const Entries kEntries = {
    {"project.json", R"({"scenes":["A"]})"},
    {"scenes/A.json", R"({"objects":[{"name":"Root"}]})"},
    {"sprites/icons/coin.json", "{}"},
    {"sprites/readme.txt", "not a recipe"},
    {"sprites/ui/panel.json", "{}"},
};

// Packs entries that are expected to be valid. It uses EXPECT because a fatal ASSERT needs a
// function returning void, so a failed pack is reported here and the caller carries on with
// whatever came back.
std::string Pack(const Entries& entries) {
  std::string error;
  std::string pack = WriteContentPack(entries, error);
  EXPECT_EQ(error, "");
  return pack;
}

// An index entry as the pack lays it out: u16 path length, path, u32 size.
std::string IndexEntry(const std::string& path, uint32_t size) {
  // The length goes low byte first: a path of 201 bytes starts with c9 00. Nothing is checked, so
  // the refusal cases can build entries that WriteContentPack would turn down.
  std::string out{char(path.size() & 0xff), char(path.size() >> 8)};
  out += path;
  for (int i = 0; i < 4; ++i) out += char((size >> (8 * i)) & 0xff);
  return out;
}

// Overwrites four bytes in place, low byte first, so 65537 becomes 01 00 01 00. The tests patch
// two header fields with it: the entry count at offset 8, after the eight-byte magic, and the size
// of the inflated body at offset 12. The compressed stream starts at 16.
void SetU32(std::string& bytes, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = char((v >> (8 * i)) & 0xff);
}

}  // namespace

TEST(ContentPack, ReadsBackWhatWasPackedAndListsFolders) {
  std::string error;
  const auto pack = ContentPack::FromBytes(Pack(kEntries), "test.pack", error);
  ASSERT_TRUE(pack) << error;
  std::string text;
  for (const auto& [path, bytes] : kEntries) {
    // The last argument is the largest size the caller accepts; 1024 is well above every entry
    // here.
    ASSERT_TRUE(pack->Read(path, text, error, 1024)) << path << ": " << error;
    EXPECT_EQ(text, bytes) << path;
    EXPECT_TRUE(pack->Exists(path));
  }
  // A failed Read gives its reason in error without the path, so the caller has to add which file
  // it asked for.
  EXPECT_FALSE(pack->Read("scenes/B.json", text, error, 1024));
  EXPECT_EQ(error, "not found");
  // Only files exist in a pack. A folder is just a shared prefix of paths, so "scenes" is not
  // found although "scenes/A.json" is.
  EXPECT_FALSE(pack->Exists("scenes"));
  EXPECT_FALSE(pack->Read("scenes/A.json", text, error, 10));
  EXPECT_EQ(error, "the file is 29 bytes, larger than the limit of 10");

  using List = std::vector<std::string>;
  EXPECT_EQ(pack->List("sprites", ".json", true), (List{"sprites/icons/coin.json", "sprites/ui/panel.json"}));
  // Without recursion only files directly in the folder count, and both .json files lie one level
  // deeper.
  EXPECT_EQ(pack->List("sprites", ".json", false), List{});
  EXPECT_EQ(pack->List("sprites", ".txt", false), List{"sprites/readme.txt"});
  EXPECT_EQ(pack->List("", ".json", false), List{"project.json"});
  EXPECT_EQ(pack->List("sprite", "", true), List{}) << "a folder is a whole name";

  // The same files in a folder list and read the same.
  TempContent folder;
  // The same entries are written to disk, so any difference between the two listings comes from
  // the reader. The loop covers a named folder and the root, flat and recursive, and compares
  // order as well as content.
  for (const auto& [path, bytes] : kEntries) folder.Write(path, bytes);
  const ContentFolder same(folder.Root());
  for (const char* where : {"sprites", ""})
    for (const bool recursive : {false, true})
      EXPECT_EQ(same.List(where, ".json", recursive), pack->List(where, ".json", recursive)) << where << recursive;
}

// Each case spoils one thing and keeps the rest valid, so that the expected message can only come
// from the check it is meant for.
TEST(ContentPack, RefusesFaultyPacksWhole) {
  const std::string good = Pack(kEntries);
  // A valid body of 28 bytes: two index entries of 12 (2 for the length, 6 for the path, 4 for the
  // size), then the two files of 2 bytes each, in index order.
  const std::string body = IndexEntry("a.json", 2) + IndexEntry("b.json", 2) + "{}[]";
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;  // after "content pack test.pack: "
  };
  std::string badMagic = good;
  badMagic[0] = 'X';
  std::string flipped = good;
  // The XOR changes the byte whatever its value is, so the checksum cannot match by chance.
  flipped.back() = char(flipped.back() ^ 0x55);  // in the stream's checksum
  std::string tooMany = good;
  // Only the count changes. The body still holds five entries, so the refusal has to come from the
  // number in the header.
  SetU32(tooMany, 8, ContentPack::kMaxEntries + 1);
  // declaredMore is copied before either size is patched, so both start from the same valid pack.
  // They then declare 27 and 29 bytes for a body of 28.
  std::string declaredLess = WrapContentPackBody(body, 2), declaredMore = declaredLess;
  SetU32(declaredLess, 12, uint32_t(body.size() - 1));
  SetU32(declaredMore, 12, uint32_t(body.size() + 1));
  // What follows the header is filler and no zlib stream. The expected message is about the limit,
  // so the declared size has to be judged before anything is inflated.
  std::string huge = good.substr(0, 16) + std::string(100'000, 'x');
  SetU32(huge, 12, uint32_t(ContentPack::kMaxBodyBytes + 1));
  // A bomb: 8 MiB of zeros (some 8 KB compressed) whose header says 1,000 bytes.
  std::string bomb = WrapContentPackBody(std::string(8u << 20, '\0'), 0);
  // The declared size is under the limit, so this pack passes the header check and has to be
  // stopped while it inflates.
  SetU32(bomb, 12, 1000);

  // The messages are fragments, matched anywhere in the error. Index faults count entries from 0,
  // and a fault found once the path is known names the path instead.
  const Case cases[] = {
      {"empty", "", "only 0 bytes, shorter than a pack's header (16)"},
      {"not a pack", "{\"scenes\": [\"Launcher\"]}", "not a content pack (it does not start with \"SKYPACK1\")"},
      {"bad magic", badMagic, "not a content pack"},
      {"header only", good.substr(0, 16), "the header declares a body of"},
      {"truncated", good.substr(0, good.size() - 20), "the compressed body is truncated (it ends after"},
      {"cut in the header", good.substr(0, 12), "only 12 bytes"},
      {"a byte flipped", flipped, "the compressed body is corrupt (zlib: "},
      {"bytes after the stream", good + "tail", "4 bytes follow the end of the compressed body"},
      {"too many entries", tooMany, "declares 65537 entries, more than the limit of 65536"},
      {"a body over the limit", huge, "the header declares a body of 67108865 bytes, more than the limit of 67108864"},
      {"a bomb", bomb, "the body inflates to more than the 1000 bytes its header declares"},
      {"inflates to more than declared", declaredLess, "the body inflates to more than the"},
      {"inflates to less than declared", declaredMore, "the body inflates to 28 bytes, not the 29 its header declares"},
      {"the index ends early", WrapContentPackBody(IndexEntry("a.json", 2), 2), "index entry 1: the index ends early"},
      {"a path that leaves the content", WrapContentPackBody(IndexEntry("../x.json", 0), 1),
       "index entry 0: the path \"../x.json\" is not a content path"},
      {"a path too long", WrapContentPackBody(IndexEntry(std::string(201, 'a'), 0), 1),
       "index entry 0: a path of 201 bytes, longer than the limit of 200"},
      {"an entry twice", WrapContentPackBody(IndexEntry("a.json", 0) + IndexEntry("a.json", 0), 2),
       "entry a.json: is in the pack twice"},
      {"out of order", WrapContentPackBody(IndexEntry("b.json", 0) + IndexEntry("a.json", 0), 2),
       "entry a.json: is out of order"},
      {"an entry past the end", WrapContentPackBody(IndexEntry("a.json", 2) + IndexEntry("b.json", 5) + "{}[]", 2),
       "entry b.json: its 5 bytes run past the end of the body (2 bytes left)"},
      {"bytes of no entry", WrapContentPackBody(body + "!", 2), "1 bytes of the body belong to no entry"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ContentPack::FromBytes(c.bytes, "test.pack", error)) << c.name;
    EXPECT_TRUE(error.starts_with("content pack test.pack: ")) << c.name << ": " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
  }
  std::string error;
  // The control: the hand-built body is accepted when nothing is spoiled, so the cases above fail
  // for their own fault and not for a mistake in the helpers.
  EXPECT_TRUE(ContentPack::FromBytes(WrapContentPackBody(body, 2), "test.pack", error)) << "the cases' good form: " << error;
  EXPECT_TRUE(ContentPack::FromBytes(WrapContentPackBody("", 0), "test.pack", error)) << "an empty pack: " << error;

  // What cannot be packed is refused by the writer.
  EXPECT_EQ(WriteContentPack({{"b.json", ""}, {"a.json", ""}}, error), "");
  // The entry named is the later one of the pair, the one that breaks the order. One message
  // serves both duplicates and wrong order.
  EXPECT_EQ(error, "a.json: paths must be unique and sorted");
  EXPECT_EQ(WriteContentPack({{"/etc/passwd", ""}}, error), "");
  EXPECT_EQ(error, "/etc/passwd: not a content path");
}

TEST(ContentPack, AWorldOnAFaultyPackLoadsNothingOfIt) {
  TempContent files;
  const std::string good = Pack(kEntries);
  // Dropping the last 20 bytes leaves the header whole, so the fault shows only when the body is
  // inflated.
  files.Write("content.pack", good.substr(0, good.size() - 20));
  World world(WorldOptions{files.Root() / "content.pack", /*echoLog=*/false});
  EXPECT_TRUE(world.GetLog().Contains("content pack " + (files.Root() / "content.pack").string() +
                                      ": the compressed body is truncated"));
  EXPECT_TRUE(world.GetLog().Contains("(no content is read from it)"));
  // The World is still constructed on a refused pack. It logs the reason and runs with no scenes.
  EXPECT_TRUE(world.Scenes().BuildList().empty());

  std::string error;
  // Called directly, OpenContent hands the same fault back through error, and a path where nothing
  // exists gets a message of its own.
  EXPECT_FALSE(OpenContent(files.Root() / "content.pack", error));
  EXPECT_NE(error.find("the compressed body is truncated"), std::string::npos) << error;
  EXPECT_FALSE(OpenContent(files.Root() / "nothing", error));
  EXPECT_EQ(error, (files.Root() / "nothing").string() + ": no such content folder or pack");

  // The whole pack at the same path loads, which shows that the empty scene list above came from
  // the truncation.
  files.Write("content.pack", good);
  World fine(WorldOptions{files.Root() / "content.pack", /*echoLog=*/false});
  EXPECT_EQ(fine.Scenes().BuildList(), std::vector<std::string>{"A"});
  EXPECT_TRUE(fine.GetResources().LoadScene("A"));
}
