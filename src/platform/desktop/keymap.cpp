// keymap.cpp -- the keys the player gave the console's buttons in the
// settings file: the names of the keyboard's keys as the file writes them
// (SDL 1.2's own names), the keys each button is played by, and the short
// names the prompts show. Called by the settings file's reading
// (settings.cpp), the key reads (events.cpp) and the prompts
// (keynames.cpp).
#include "platform/desktop/desktop.h"
#include "platform/platform.h"

#include <cstring>

namespace {

// A key the file may name: its SDL 1.2 name and the name a prompt shows,
// short enough that the title menu's bottom line holds any three of them.
struct KeyName {
    SDLKey key;
    const char* name;
    const char* shown;
};

const KeyName keyNames[] = {
    {SDLK_a, "a", "a"}, {SDLK_b, "b", "b"}, {SDLK_c, "c", "c"}, {SDLK_d, "d", "d"},
    {SDLK_e, "e", "e"}, {SDLK_f, "f", "f"}, {SDLK_g, "g", "g"}, {SDLK_h, "h", "h"},
    {SDLK_i, "i", "i"}, {SDLK_j, "j", "j"}, {SDLK_k, "k", "k"}, {SDLK_l, "l", "l"},
    {SDLK_m, "m", "m"}, {SDLK_n, "n", "n"}, {SDLK_o, "o", "o"}, {SDLK_p, "p", "p"},
    {SDLK_q, "q", "q"}, {SDLK_r, "r", "r"}, {SDLK_s, "s", "s"}, {SDLK_t, "t", "t"},
    {SDLK_u, "u", "u"}, {SDLK_v, "v", "v"}, {SDLK_w, "w", "w"}, {SDLK_x, "x", "x"},
    {SDLK_y, "y", "y"}, {SDLK_z, "z", "z"},
    {SDLK_0, "0", "0"}, {SDLK_1, "1", "1"}, {SDLK_2, "2", "2"}, {SDLK_3, "3", "3"},
    {SDLK_4, "4", "4"}, {SDLK_5, "5", "5"}, {SDLK_6, "6", "6"}, {SDLK_7, "7", "7"},
    {SDLK_8, "8", "8"}, {SDLK_9, "9", "9"},
    {SDLK_SPACE, "space", "Space"}, {SDLK_RETURN, "return", "Enter"},
    {SDLK_ESCAPE, "escape", "Esc"}, {SDLK_TAB, "tab", "Tab"},
    {SDLK_BACKSPACE, "backspace", "Bksp"},
    {SDLK_UP, "up", "Up"}, {SDLK_DOWN, "down", "Down"}, {SDLK_LEFT, "left", "Left"},
    {SDLK_RIGHT, "right", "Right"},
    {SDLK_LEFTBRACKET, "[", "["}, {SDLK_RIGHTBRACKET, "]", "]"}, {SDLK_MINUS, "-", "-"},
    {SDLK_EQUALS, "=", "="}, {SDLK_COMMA, ",", ","}, {SDLK_PERIOD, ".", "."},
    {SDLK_SLASH, "/", "/"}, {SDLK_SEMICOLON, ";", ";"}, {SDLK_QUOTE, "'", "'"},
    {SDLK_BACKQUOTE, "`", "`"}, {SDLK_BACKSLASH, "\\", "\\"},
    {SDLK_LSHIFT, "left shift", "Shift"}, {SDLK_RSHIFT, "right shift", "Shift"},
    {SDLK_LCTRL, "left ctrl", "Ctrl"}, {SDLK_RCTRL, "right ctrl", "Ctrl"},
    {SDLK_INSERT, "insert", "Ins"}, {SDLK_DELETE, "delete", "Del"},
    {SDLK_HOME, "home", "Home"}, {SDLK_END, "end", "End"},
    {SDLK_PAGEUP, "page up", "PgUp"}, {SDLK_PAGEDOWN, "page down", "PgDn"},
    {SDLK_KP0, "[0]", "KP0"}, {SDLK_KP1, "[1]", "KP1"}, {SDLK_KP2, "[2]", "KP2"},
    {SDLK_KP3, "[3]", "KP3"}, {SDLK_KP4, "[4]", "KP4"}, {SDLK_KP5, "[5]", "KP5"},
    {SDLK_KP6, "[6]", "KP6"}, {SDLK_KP7, "[7]", "KP7"}, {SDLK_KP8, "[8]", "KP8"},
    {SDLK_KP9, "[9]", "KP9"}, {SDLK_KP_PERIOD, "[.]", "KP."}, {SDLK_KP_DIVIDE, "[/]", "KP/"},
    {SDLK_KP_MULTIPLY, "[*]", "KP*"}, {SDLK_KP_MINUS, "[-]", "KP-"},
    {SDLK_KP_PLUS, "[+]", "KP+"}, {SDLK_KP_ENTER, "enter", "KP Enter"},
    {SDLK_F1, "f1", "F1"}, {SDLK_F2, "f2", "F2"}, {SDLK_F3, "f3", "F3"},
    {SDLK_F4, "f4", "F4"}, {SDLK_F5, "f5", "F5"}, {SDLK_F6, "f6", "F6"},
    {SDLK_F7, "f7", "F7"}, {SDLK_F8, "f8", "F8"}, {SDLK_F9, "f9", "F9"},
    {SDLK_F10, "f10", "F10"}, {SDLK_F11, "f11", "F11"}, {SDLK_F12, "f12", "F12"},
    {SDLK_LALT, "left alt", "Alt"}, {SDLK_RALT, "right alt", "Alt"},
};

// The console's buttons as the settings file names them, and the key each
// is played by unless the player gives it another.
struct ButtonKey {
    int button;
    const char* setting;
    SDLKey standard;
};

const ButtonKey buttonKeys[] = {
    {buttonUp, "key-up", SDLK_UP},
    {buttonDown, "key-down", SDLK_DOWN},
    {buttonLeft, "key-left", SDLK_LEFT},
    {buttonRight, "key-right", SDLK_RIGHT},
    {buttonStart, "key-start", SDLK_RETURN},
    {buttonSelect, "key-select", SDLK_q},
    {buttonL, "key-l", SDLK_LEFTBRACKET},
    {buttonR, "key-r", SDLK_RIGHTBRACKET},
    {buttonA, "key-a", SDLK_s},
    {buttonB, "key-b", SDLK_d},
    {buttonX, "key-x", SDLK_x},
    {buttonY, "key-y", SDLK_e},
    {buttonVolumeUp, "key-volume-up", SDLK_EQUALS},
    {buttonVolumeDown, "key-volume-down", SDLK_MINUS},
};

const int buttonCount = 18;

// The key the player gave each button; SDLK_UNKNOWN: the game's own keys.
SDLKey given[buttonCount] = {};

const KeyName* findKey(SDLKey key)
{
    for (const KeyName& k : keyNames)
        if (k.key == key)
            return &k;
    return nullptr;
}

}  // namespace

SDLKey keyNamed(const std::string& name)
{
    for (const KeyName& k : keyNames)
        if (name == k.name)
            return k.key;
    return SDLK_UNKNOWN;
}

const char* keyName(SDLKey key)
{
    const KeyName* k = findKey(key);
    return k ? k->name : "";
}

int buttonOfSetting(const std::string& setting)
{
    for (const ButtonKey& b : buttonKeys)
        if (setting == b.setting)
            return b.button;
    return -1;
}

const char* settingOfButton(int button)
{
    for (const ButtonKey& b : buttonKeys)
        if (b.button == button)
            return b.setting;
    return "";
}

SDLKey keyForButton(int button)
{
    for (const ButtonKey& b : buttonKeys)
        if (b.button == button)
            return given[button] != SDLK_UNKNOWN ? given[button] : b.standard;
    return SDLK_UNKNOWN;
}

bool keptForWindow(SDLKey key)
{
    return key == SDLK_m || key == SDLK_F11 || key == SDLK_LALT || key == SDLK_RALT;
}

int buttonGivenKey(SDLKey key)
{
    for (int button = 0; button < buttonCount; button++)
        if (given[button] == key && key != SDLK_UNKNOWN)
            return button;
    return -1;
}

void giveKey(int button, SDLKey key)
{
    if (button >= 0 && button < buttonCount)
        given[button] = key;
}

void forgetGivenKeys()
{
    for (SDLKey& key : given)
        key = SDLK_UNKNOWN;
}

int keyboardButton(SDLKey key, int standard)
{
    int chosen = buttonGivenKey(key);
    if (chosen >= 0)
        return chosen;
    if (standard >= 0 && standard < buttonCount && given[standard] != SDLK_UNKNOWN)
        return -1;
    return standard;
}

const char* shownKeyName(int button, const char* standardWords)
{
    if (button < 0 || button >= buttonCount || given[button] == SDLK_UNKNOWN)
        return standardWords;
    const KeyName* k = findKey(given[button]);
    return k ? k->shown : standardWords;
}
