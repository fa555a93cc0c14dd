// makeart.cpp -- draws every picture of Colour Tilt into a folder:
//   makeart OUTPUT_DIR FONT_FILE
#include <cstdio>

#include "art/pictures.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: makeart OUTPUT_DIR path/to/Vera.ttf\n");
        return 2;
    }
    int failures = makeAllPictures(argv[1], argv[2]);
    if (failures < 0)
        std::fprintf(stderr, "makeart: cannot open the font %s\n", argv[2]);
    return failures == 0 ? 0 : 1;
}
