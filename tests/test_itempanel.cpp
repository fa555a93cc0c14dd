// test_itempanel.cpp -- the item panel: the three slots' icons in their
// triangle, the cross over a spent slot, the flashing overlay on the slot
// in use and a long jump's jumps left.
//
// The panel is drawn with pictures of plain colours made here: icons of
// one colour each, and a cross and an in-use overlay that are frames with
// a see-through middle, so that what lies under them shows. The whole
// screen is then compared with the panel painted by hand from the slots'
// places.
#include "harness/harness.h"

#include <filesystem>

namespace {

const int iconPlace[3][2] = {{271, 7}, {251, 28}, {291, 28}};
const int crossPlace[3][2] = {{267, 3}, {247, 25}, {287, 25}};
const int numberPlace[3][2] = {{278, 15}, {259, 36}, {298, 36}};

const Uint8 backdrop[3] = {20, 40, 60};
const Uint8 iconColours[7][3] = {{220, 30, 30}, {30, 220, 30}, {30, 30, 220}, {220, 220, 30},
                                 {30, 220, 220}, {160, 90, 30}, {90, 90, 90}};
const Uint8 crossColour[3] = {250, 140, 0};
const Uint8 overlayColour[3] = {140, 0, 250};
const int frameWidth = 3;

// A square frame of the given width, see-through (magenta) inside.
SDL_Surface* framePicture(int size, const Uint8 rgb[3])
{
    SDL_Surface* picture = newPicture(size, size, rgb[0], rgb[1], rgb[2]);
    paintBox(picture, frameWidth, frameWidth, size - 2 * frameWidth, size - 2 * frameWidth, 255,
             0, 255);
    return picture;
}

void paintFrame(SDL_Surface* picture, int x, int y, int size, const Uint8 rgb[3])
{
    paintBox(picture, x, y, size, frameWidth, rgb[0], rgb[1], rgb[2]);
    paintBox(picture, x, y + size - frameWidth, size, frameWidth, rgb[0], rgb[1], rgb[2]);
    paintBox(picture, x, y, frameWidth, size, rgb[0], rgb[1], rgb[2]);
    paintBox(picture, x + size - frameWidth, y, frameWidth, size, rgb[0], rgb[1], rgb[2]);
}

// The screen as the panel should leave it over the backdrop, painted in
// the order the panel is drawn: all icons, then the crosses, then the
// overlay (when the flash is on), then the number.
SDL_Surface* expectedScreen(bool flashOn)
{
    SDL_PixelFormat* f = screen->format;
    SDL_Surface* picture =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 16, f->Rmask, f->Gmask, f->Bmask, 0);
    paintBox(picture, 0, 0, 320, 240, backdrop[0], backdrop[1], backdrop[2]);
    for (int s = 0; s < 3; s++) {
        const Uint8* c = iconColours[g_item[s].kind];
        paintBox(picture, iconPlace[s][0], iconPlace[s][1], 20, 20, c[0], c[1], c[2]);
    }
    for (int s = 0; s < 3; s++)
        if (g_item[s].state == slotSpent)
            paintFrame(picture, crossPlace[s][0], crossPlace[s][1], 27, crossColour);
    for (int s = 0; s < 3; s++)
        if (flashOn && g_item[s].state == slotInUse)
            paintFrame(picture, iconPlace[s][0], iconPlace[s][1], 20, overlayColour);
    for (int s = 0; s < 3; s++) {
        if (g_item[s].state != slotInUse || g_item[s].kind != itemLongJump)
            continue;
        std::string number = std::to_string(g_item[s].count);
        SDL_Surface* text = TTF_RenderText_Solid(font10, number.c_str(), SDL_Color{0, 0, 0, 0});
        SDL_Rect at;
        at.x = (Sint16)numberPlace[s][0];
        at.y = (Sint16)numberPlace[s][1];
        SDL_BlitSurface(text, nullptr, picture, &at);
        SDL_FreeSurface(text);
    }
    return picture;
}

// How many pixels of the screen differ from the picture.
int differences(SDL_Surface* picture)
{
    int count = 0;
    SDL_LockSurface(screen);
    for (int y = 0; y < 240; y++) {
        const Uint16* shown = (const Uint16*)((const Uint8*)screen->pixels + y * screen->pitch);
        const Uint16* meant = (const Uint16*)((const Uint8*)picture->pixels + y * picture->pitch);
        for (int x = 0; x < 320; x++)
            if (shown[x] != meant[x])
                count++;
    }
    SDL_UnlockSurface(screen);
    return count;
}

void drawOverBackdrop()
{
    SDL_FillRect(screen, nullptr, screenColour(backdrop[0], backdrop[1], backdrop[2]));
    drawItems();
}

// Whether the slot's icon place shows the overlay's frame.
bool overlayShown(int slot)
{
    return countPixels(screenColour(overlayColour[0], overlayColour[1], overlayColour[2]),
                       iconPlace[slot][0], iconPlace[slot][1], 20, 20) > 0;
}

}  // namespace

class ItemPanel : public ::testing::Test {
protected:
    static std::string dir;

    static void SetUpTestSuite()
    {
        dir = makeGameDir(dataDir());
        putPicture(itemsBitmap, newIconStrip(iconColours), dir, "items");
        putPicture(crossBitmap, framePicture(27, crossColour), dir, "cross");
        putPicture(inuseBitmap, framePicture(20, overlayColour), dir, "usingItem");
    }

    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }

    void SetUp() override
    {
        ASSERT_TRUE(itemsBitmap && crossBitmap && inuseBitmap);
        flushEvents();
        startPlayAt(1, 0, 0);
    }

    void TearDown() override { flushEvents(); }
};

std::string ItemPanel::dir;

// Every state of the slots: in 16 calls in a row the screen is always the
// panel painted by hand, with the overlay in 8 of them when a slot is in
// use and never otherwise.
TEST_F(ItemPanel, DrawsEachSlotByItsState)
{
    struct Case {
        const char* what;
        ItemSlot slots[3];
    };
    const Case cases[] = {
        {"a new game: kinds 2, 2, 1, all crossed out",
         {{itemStopClock, slotSpent, 0}, {itemStopClock, slotSpent, 0},
          {itemColourShift, slotSpent, 0}}},
        {"three held", {{itemLongJump, slotHeld, 0}, {itemRandomWalk, slotHeld, 0},
                        {itemPaint, slotHeld, 0}}},
        {"slot 0 spent, the others held",
         {{itemPaint, slotSpent, 0}, {itemGreyout, slotHeld, 0}, {itemColourShift, slotHeld, 0}}},
        {"slots 1 and 2 spent", {{itemGreyout, slotHeld, 0}, {itemRandomWalk, slotSpent, 0},
                                 {itemLongJump, slotSpent, 0}}},
        {"a stop clock in use shows no number",
         {{itemPaint, slotHeld, 0}, {itemGreyout, slotSpent, 0}, {itemStopClock, slotInUse, 1}}},
        {"a greyout in use in slot 0",
         {{itemGreyout, slotInUse, 1}, {itemPaint, slotSpent, 0}, {itemPaint, slotSpent, 0}}},
        {"a long jump in use in slot 1, 4 left",
         {{itemPaint, slotHeld, 0}, {itemLongJump, slotInUse, 4}, {itemPaint, slotSpent, 0}}},
        {"a long jump in use in slot 0, 1 left",
         {{itemLongJump, slotInUse, 1}, {itemLongJump, slotHeld, 0}, {itemPaint, slotHeld, 0}}},
        {"a long jump in use in slot 2, 3 left",
         {{itemRandomWalk, slotSpent, 0}, {itemStopClock, slotHeld, 0},
          {itemLongJump, slotInUse, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool inUse = false;
        for (int s = 0; s < 3; s++) {
            g_item[s] = c.slots[s];
            inUse = inUse || c.slots[s].state == slotInUse;
        }
        SDL_Surface* withOverlay = expectedScreen(true);
        SDL_Surface* without = expectedScreen(false);
        int overlayCalls = 0;
        for (int call = 0; call < 16; call++) {
            drawOverBackdrop();
            if (inUse && differences(withOverlay) == 0) {
                overlayCalls++;
                continue;
            }
            EXPECT_EQ(differences(without), 0) << "pixels off in call " << call;
        }
        EXPECT_EQ(overlayCalls, inUse ? 8 : 0);
        SDL_FreeSurface(withOverlay);
        SDL_FreeSurface(without);
    }
}

// The overlay shows in 8 calls in a row and is hidden in the 8 after,
// again and again, whichever slot is in use.
TEST_F(ItemPanel, TheSlotInUseFlashesEightCallsOnEightOff)
{
    for (int slot = 0; slot < 3; slot++) {
        SCOPED_TRACE(::testing::Message() << "slot " << slot);
        for (int s = 0; s < 3; s++)
            g_item[s] = ItemSlot{itemGreyout, s == slot ? slotInUse : slotHeld, 1};
        std::vector<bool> shown;
        for (int call = 0; call < 40; call++) {
            drawOverBackdrop();
            shown.push_back(overlayShown(slot));
        }
        int phase = -1;
        for (int p = 0; p < 16 && phase < 0; p++) {
            bool fits = true;
            for (int call = 0; call < 40; call++)
                fits = fits && shown[call] == ((p + call) % 16 < 8);
            if (fits)
                phase = p;
        }
        EXPECT_GE(phase, 0) << "no run of 8 on and 8 off fits the calls";
    }
}

// Fired by its button, a long jump makes its first jump at once, so the
// panel shows 4; then 3, 2, 1; after the fifth jump a cross and no number.
TEST_F(ItemPanel, JumpsLeftCountDownFromFourAfterFiring)
{
    g_item[0] = ItemSlot{itemRandomWalk, slotHeld, 0};
    g_item[1] = ItemSlot{itemPaint, slotSpent, 0};
    g_item[2] = ItemSlot{itemLongJump, slotHeld, 0};
    g_player.facing = dirDown;
    const SDL_Color black = {0, 0, 0, 0};
    for (int left = 4; left >= 0; left--) {
        pushButton(buttonB, true);
        getInput();
        drawOverBackdrop();
        if (left > 0) {
            EXPECT_TRUE(textDrawnAt(font10, std::to_string(left), 298, 36, black)) << left;
        } else {
            EXPECT_EQ(countPixels(screenColour(0, 0, 0), 240, 0, 80, 60), 0) << "no number";
            EXPECT_EQ(countPixels(screenColour(crossColour[0], crossColour[1], crossColour[2]),
                                  287, 25, 27, 27),
                      27 * 27 - 21 * 21);
        }
    }
}

// A paint is used up in the frame it starts, before the panel is drawn:
// the panel shows its cross at once.
TEST_F(ItemPanel, APaintShowsItsCrossInTheFrameItIsUsed)
{
    g_item[0] = ItemSlot{itemPaint, slotHeld, 0};
    g_item[1] = ItemSlot{itemGreyout, slotHeld, 0};
    g_item[2] = ItemSlot{itemGreyout, slotHeld, 0};
    pushButton(buttonY, true);
    getInput();
    fakeClockSetStep(1);
    playFrame();
    EXPECT_EQ(countPixels(screenColour(crossColour[0], crossColour[1], crossColour[2]), 267, 3, 27,
                          27),
              27 * 27 - 21 * 21);
    EXPECT_FALSE(overlayShown(0));
}
