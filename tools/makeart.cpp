// makeart.cpp -- draws every picture of Colour Tilt into a folder, or the
// game's icons for the desktop and the browser's home screens:
//   makeart OUTPUT_DIR FONT_FILE
//   makeart --icons OUTPUT_DIR
#include <cstdio>
#include <cstring>

#include "art/icons.h"
#include "art/pictures.h"

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--icons") == 0)
        return makeIcons(argv[2]) == 0 ? 0 : 1;
    if (argc != 3) {
        std::fprintf(stderr, "usage: makeart OUTPUT_DIR path/to/Vera.ttf\n"
                             "       makeart --icons OUTPUT_DIR\n");
        return 2;
    }
    int failures = makeAllPictures(argv[1], argv[2]);
    if (failures < 0)
        std::fprintf(stderr, "makeart: cannot open the font %s\n", argv[2]);
    return failures == 0 ? 0 : 1;
}
