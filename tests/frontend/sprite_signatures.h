/*
 * Reference data for checking drawn sprites against a coarse fingerprint instead of stored images;
 * there are no functions and no mutable state here. A picture is reduced to sixteen averages, so a
 * comparison notices a moved shape, a changed tint or a lost shadow, yet tolerates small edge
 * differences. In a 64 × 64 sprite a cell averages 256 pixels, so one pixel going from 0 to 255
 * moves its mean by less than 1. Whatever compares against the table has to reduce its picture in
 * the same way: same cell order, colour multiplied by alpha before averaging.
 */
#pragma once
// The UI's sprites as they were drawn when the art was still C++ code, before it became recipes
// in content/sprites: each picture's size and slicing, and the mean colour of each of 4 × 4
// cells. The recipes must keep drawing the same pictures (antialiasing may differ a little).
// When a sprite is redrawn on purpose, write its line anew from the new picture.
namespace testing_support {

// A plain aggregate filled by position, so the order of the fields is part of the table's format:
// inserting or swapping one shifts the values in the rows below. The last three fields have
// defaults, which lets sprites without a shadow leave them out. The pointers refer to string
// literals, which live as long as the program, so nothing is owned or freed and copies are cheap.
struct SpriteSignature {
  // Unique within the table, and case matters, as in "flag_Uk".
  const char* name;
  // Widths and heights here are multiples of 4, so the grid divides into whole pixels: 16 × 16 per
  // cell for a 64 × 64 icon, 24 × 16 for a 96 × 64 flag. The border is at most half the side: 20
  // of 64 leaves a middle of 24 to stretch, while the pill's 32 leaves none.
  int width, height, border;  // pixels
  // 4 × 4 cells from the bottom left, a row at a time: each the mean premultiplied red, green,
  // blue and the mean alpha, 0 … 255, as two hex digits.
  const char* cells;
  // How far the shadow's picture reaches out past the sprite's edge, which makes it larger than
  // the sprite itself.
  int shadowSpread = 0;       // pixels
  // Positive moves the shadow down. With the panel's 14 and 5, the shadow's picture starts 14 to
  // the left of the sprite's corner and 14 − 5 = 9 above it.
  float shadowDrop = 0;       // canvas units
  // Same layout as the sprite's cells, but taken over the shadow's own picture. The colour digits
  // are zero because the shadows are black, so only alpha tells them apart: the panel's goes from
  // 0a (10) in a corner to 73 (115) in the middle. Null means no shadow, so test it before reading
  // it as a string.
  const char* shadowCells = nullptr;
};

// The cell in column c, row r starts at character (4r + c) × 8 of its 128. Rows run upwards:
// flag_Germany begins with gold (ffce00ff) and its top row, from character 96, is black
// (000000ff); the second row, e84400ff, is a mean of gold and red, as the stripe's edge crosses
// it. Premultiplied colour never exceeds alpha: a button's lower corner adadadc8 is 173 at alpha
// 200, or about 221 undiluted, close to the db (219) beside it. Being inline, the table is one
// object however many sources include it.
inline const SpriteSignature kSpriteSignatures[] = {
    {"white", 4, 4, 0,
     "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"},
    {"rounded", 64, 64, 20,
     "c8c8c8c8ffffffffffffffffc8c8c8c8ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffc8c8c8c8ffffffffffffffffc8c8c8c8"},
    {"pill", 64, 64, 32,
     "50505050e9e9e9e9e9e9e9e950505050e9e9e9e9ffffffffffffffffe9e9e9e9e9e9e9e9ffffffffffffffffe9e9e9e950505050e9e9e9e9e9e9e9e950505050"},
    {"panel", 64, 64, 22,
     "babababaffffffffffffffffbabababaffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffbabababaffffffffffffffffbabababa",
     14, 5, "0000000a0000002b0000002b0000000a0000002b00000073000000730000002b0000002b00000073000000730000002b0000000a0000002b0000002b0000000a"},
    {"button", 64, 64, 20,
     "adadadc8dbdbdbffdbdbdbffadadadc8e6e6e6ffe6e6e6ffe6e6e6ffe6e6e6fff0f0f0fff0f0f0fff0f0f0fff0f0f0ffc4c4c4c8fafafafffafafaffc4c4c4c8",
     9, 3, "000000130000003800000038000000150000003800000066000000660000003a0000003800000066000000660000003a000000150000003a0000003a00000016"},
    {"button_pressed", 64, 64, 20,
     "9b9b9bc8c7c7c7ffc7c7c7ff9b9b9bc8bcbcbcffbcbcbcffbcbcbcffbcbcbcffb4b4b4ffb4b4b4ffb4b4b4ffb4b4b4ff888888c8acacacffacacacff888888c8"},
    {"circle", 64, 64, 0,
     "3c3c3c3cd4d4d4d4d4d4d4d43c3c3c3cd4d4d4d4ffffffffffffffffd4d4d4d4d4d4d4d4ffffffffffffffffd4d4d4d43c3c3c3cd4d4d4d4d4d4d4d43c3c3c3c"},
    {"ring", 64, 64, 0,
     "323232326d6d6d6d6d6d6d6d323232326d6d6d6d00000000000000006d6d6d6d6d6d6d6d00000000000000006d6d6d6d323232326d6d6d6d6d6d6d6d32323232"},
    {"soft_dot", 64, 64, 0,
     "0303030323232323232323230303030323232323a8a8a8a8a8a8a8a82323232323232323a8a8a8a8a8a8a8a82323232303030303232323232323232303030303"},
    {"gradient_up", 16, 16, 0,
     "f1f1f1f1f1f1f1f1f1f1f1f1f1f1f1f1adadadadadadadadadadadadadadadad525252525252525252525252525252520e0e0e0e0e0e0e0e0e0e0e0e0e0e0e0e"},
    {"star", 64, 64, 0,
     "010101012d2d2d2d2d2d2d2d0101010102020202d4d4d4d4d4d4d4d40202020236363636b3b3b3b3b3b3b3b33636363600000000191919191919191900000000"},
    {"coin", 64, 64, 0,
     "3030303cafafafd4a9a9a9d42f2f2f3cb6b6b6d4eeeeeeffe2e2e2ffa9a9a9d4b8b8b8d4f6f6f6fff1f1f1ffafafafd43030303cb8b8b8d4b6b6b6d43030303c"},
    {"lock", 64, 64, 0,
     "1c1c1c1c7d7d7d7d7d7d7d7d1c1c1c1c3d3d3d3de0e0e0e0e0e0e0e03d3d3d3d0f0f0f0fb2b2b2b2b2b2b2b20f0f0f0f00000000393939393939393900000000"},
    {"gear", 64, 64, 0,
     "313131317b7b7b7b7b7b7b7b313131317b7b7b7bb7b7b7b7b7b7b7b77b7b7b7b7b7b7b7bb7b7b7b7b7b7b7b77b7b7b7b313131317b7b7b7b7b7b7b7b31313131"},
    {"speaker", 64, 64, 0,
     "000000000505050505050505030303033d3d3d3dc4c4c4c4494949494c4c4c4c3d3d3d3dc4c4c4c4494949494c4c4c4c00000000050505050505050503030303"},
    {"speaker_off", 64, 64, 0,
     "000000000505050505050505000000003d3d3d3dc4c4c4c44f4f4f4f555555553d3d3d3dc4c4c4c44f4f4f4f5555555500000000050505050505050500000000"},
    {"plane", 64, 64, 0,
     "000000006060606060606060000000000000000038383838383838380000000058585858adadadadadadadad58585858000000002b2b2b2b2b2b2b2b00000000"},
    {"home", 64, 64, 0,
     "2121212173737373737373732121212133333333e3e3e3e3e3e3e3e33333333349494949fafafafafafafafa4949494900000000484848484848484800000000"},
    {"retry", 64, 64, 0,
     "01010101565656565656565601010101565656564e4e4e4e4e4e4e4e56565656565656564e4e4e4e383838386767676701010101565656561919191900000000"},
    {"arrow_left", 64, 64, 0,
     "00000000010101014d4d4d4d00000000000000008585858549494949000000000000000085858585494949490000000000000000010101014d4d4d4d00000000"},
    {"arrow_right", 64, 64, 0,
     "000000004d4d4d4d01010101000000000000000049494949858585850000000000000000494949498585858500000000000000004d4d4d4d0101010100000000"},
    {"arrow_up", 64, 64, 0,
     "000000000000000000000000000000004d4d4d4d49494949494949494d4d4d4d0101010185858585858585850101010100000000000000000000000000000000"},
    {"arrow_down", 64, 64, 0,
     "00000000000000000000000000000000010101018585858585858585010101014d4d4d4d49494949494949494d4d4d4d00000000000000000000000000000000"},
    {"back", 64, 64, 0,
     "0000000019191919000000000000000032323232abababab3d3d3d3d2424242432323232abababab3d3d3d3d2424242400000000191919190000000000000000"},
    {"close", 64, 64, 0,
     "2020202013131313131313132020202013131313a1a1a1a1a1a1a1a11313131313131313a1a1a1a1a1a1a1a11313131320202020131313131313131320202020"},
    {"check", 64, 64, 0,
     "000000001212121200000000000000002d2d2d2db5b5b5b564646464000000002424242405050505767676764545454500000000000000000000000021212121"},
    {"play", 64, 64, 0,
     "000000002a2a2a2a000000000000000000000000f2f2f2f29b9b9b9b1616161600000000f2f2f2f29b9b9b9b16161616000000002a2a2a2a0000000000000000"},
    {"pause", 64, 64, 0,
     "0000000020202020202020200000000000000000a3a3a3a3a3a3a3a30000000000000000a3a3a3a3a3a3a3a30000000000000000202020202020202000000000"},
    {"flag_Germany", 96, 64, 0,
     "ffce00ffffce00ffffce00ffffce00ffe84400ffe84400ffe84400ffe84400ff950000ff950000ff950000ff950000ff000000ff000000ff000000ff000000ff"},
    {"flag_France", 96, 64, 0,
     "0055a4ffaac6e1fffac0bcffef4135ff0055a4ffaac6e1fffac0bcffef4135ff0055a4ffaac6e1fffac0bcffef4135ff0055a4ffaac6e1fffac0bcffef4135ff"},
    {"flag_Uk", 96, 64, 0,
     "a7708eff805981ff805981ffa7708effaf6885ffd95d72ffd95d72ffaf6885ffaf6885ffd95d72ffd95d72ffaf6885ffa7708eff805981ff805981ffa7708eff"},
    {"flag_Italy", 96, 64, 0,
     "009246ffaadbc1ffefb8bcffce2b37ff009246ffaadbc1ffefb8bcffce2b37ff009246ffaadbc1ffefb8bcffce2b37ff009246ffaadbc1ffefb8bcffce2b37ff"},
    {"flag_Spain", 96, 64, 0,
     "aa151bffaa151bffaa151bffaa151bfff1bf00fff1bf00fff1bf00fff1bf00fff1bf00fff1bf00fff1bf00fff1bf00ffaa151bffaa151bffaa151bffaa151bff"},
    {"flag_Switzerland", 96, 64, 0,
     "da291cffdd392dffdd392dffda291cffda291cffed968fffed968fffda291cffda291cffed968fffed968fffda291cffda291cffdd392dffdd392dffda291cff"},
    {"flag_Greece", 96, 64, 0,
     "7ba7d3ff7ba7d3ff7ba7d3ff7ba7d3ff8ab1d8ff7ba7d3ff7ba7d3ff7ba7d3ff8cb2d9ff6c9dceff7ba7d3ff7ba7d3ff6699cdff538cc6ff7ba7d3ff7ba7d3ff"},
    {"flag_Poland", 96, 64, 0,
     "dc143cffdc143cffdc143cffdc143cffdc143cffdc143cffdc143cffdc143cffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff"},
    {"flag_Netherlands", 96, 64, 0,
     "21468bff21468bff21468bff21468bffb6c2d9ffb6c2d9ffb6c2d9ffb6c2d9ffe4b5b8ffe4b5b8ffe4b5b8ffe4b5b8ffae1c28ffae1c28ffae1c28ffae1c28ff"},
    {"flag_Sweden", 96, 64, 0,
     "006aa7ff7f9b55ff006aa7ff006aa7ff679264ffb3af33ff679264ff679264ff679264ffb3af33ff679264ff679264ff006aa7ff7f9b55ff006aa7ff006aa7ff"},
};

}  // namespace testing_support
