// catalogue.cpp -- the twenty picture files and the run that writes them.
#include "pictures.h"

#include <cstdio>

#include "pngwrite.h"
#include "text.h"

// Pairs each output file name with the function that draws it and runs the pairs in table order.
// Each picture is drawn in memory and then written as a PNG into the output folder. The font is
// opened once before the run and closed once after it, since the drawing functions take no font of
// their own.
const std::vector<PictureFile>& pictureFiles()
{
    static const std::vector<PictureFile> files = {
        {"items.png", drawItemIcons},
        {"squares.png", drawSquares},
        {"background.png", drawPlayBackground},
        {"player.png", drawPlayerSheet},
        {"snowflake.png", drawSnowflake},
        {"cross.png", drawCross},
        {"gameOver.png", drawGameOver},
        {"gameStart.png", drawLevelStart},
        {"scoresScreen.png", drawLevelComplete},
        {"meter.png", drawMeter},
        {"usingItem.png", drawInUse},
        {"combo.png", drawCombo},
        {"itemText.png", drawItemTexts},
        {"compScreen.png", drawStudioSplash},
        {"titleScreen.png", drawTitle},
        {"selector.png", drawSelector},
        {"selector2.png", drawDifficultyMarker},
        {"helpScreen.png", drawHelpControls},
        {"helpScreen2.png", drawHelpWheel},
        {"helpScreen3.png", drawHelpItems},
    };
    return files;
}

int makeAllPictures(const std::string& outDir, const std::string& fontPath)
{
    // Without lettering nothing is written and the result is -1; otherwise it counts failed files,
    // so 0 means complete success.
    if (!openLettering(fontPath))
        return -1;
    int failures = 0;
    for (const PictureFile& file : pictureFiles()) {
        std::string path = outDir + "/" + file.name;
        if (!writePng(file.draw(), path)) {
            std::fprintf(stderr, "makeart: cannot write %s\n", path.c_str());
            // A failed file is only counted, so the remaining pictures are still written.
            ++failures;
        }
    }
    closeLettering();
    return failures;
}
