// icons.h -- the game's icon for the desktop's menus, in the sizes of the
// hicolor icon theme, and for the browser's home screens, in the sizes a web
// app manifest names; drawn by makeart --icons and held to it by the art test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// 32, 48, 64, 128 and 256: every size the package installs.
const std::vector<int>& iconSizes();
// 192 and 512: the sizes the browser build's manifest offers a home screen.
const std::vector<int>& webIconSizes();
// "icon-32.png" and so on.
std::string iconFileName(int size);
// The icon at size x size pixels, four bytes a pixel: red, green, blue, alpha.
std::vector<std::uint8_t> drawIcon(int size);
// Writes every size of both lists into outDir; returns the number of files not written.
int makeIcons(const std::string& outDir);
