/*
 * Checks how the pictures folder is found, using only strings for the environment and for the text
 * of user-dirs.dirs. An empty path means that there is no usable folder.
 */
#include <gtest/gtest.h>

#include "platform/settings/pictures_folder.h"

using namespace platform;

namespace {

TEST(PicturesFolder, FollowsTheXdgUserDirectoriesRule) {
  struct Case {
    PicturesFolderEnvironment env;
    const char* userDirs;
    const char* expected;  // empty: none
  };
  // The environment fields are the pictures folder, the config folder and home, in that order.
  // When the text sets XDG_PICTURES_DIR twice, the later line wins: $HOME/A then $HOME/B gives
  // /home/pilot/B.
  const Case cases[] = {
      {{"/srv/shots", "", "/home/pilot"}, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/srv/shots"},  // environment first
      {{"", "", "/home/pilot"}, "# written by xdg-user-dirs\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/pilot/Bilder"},
      {{"", "", "/home/pilot"}, "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/data/pics\"\n", "/data/pics"},
      {{"", "", "/home/pilot"}, "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/pilot/B"},
      {{"", "", "/home/pilot"}, "XDG_PICTURES_DIR=\"$HOME/\"\n", ""},        // the home folder: none
      {{"", "", "/home/pilot"}, "XDG_PICTURES_DIR=\"Pictures\"\n", ""},      // relative: unusable
      {{"", "", "/home/pilot"}, "XDG_PICTURES_DIR=\"$HOMEWORK\"\n", ""},     // not $HOME/…
      {{"", "", "/home/pilot"}, "XDG_PICTURES_DIR=\"$HOME/Bilder\n", ""},   // unclosed quote
      {{"", "", ""}, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", ""},            // no home to expand
      {{"relative", "", "/home/pilot"}, "", ""},
      {{"", "", "/home/pilot"}, "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ResolvePicturesFolder(c.env, c.userDirs).string(), c.expected) << c.userDirs;
}

TEST(PicturesFolder, UserDirsLiveInTheConfigFolder) {
  EXPECT_EQ(UserDirsFile({"", "/cfg", "/home/pilot"}).string(), "/cfg/user-dirs.dirs");
  // A relative config folder is ignored just like an empty one, so "cfg" falls back to .config
  // under home. With no home either, the path is empty.
  EXPECT_EQ(UserDirsFile({"", "cfg", "/home/pilot"}).string(), "/home/pilot/.config/user-dirs.dirs");
  EXPECT_EQ(UserDirsFile({"", "", ""}).string(), "");
}

}  // namespace
