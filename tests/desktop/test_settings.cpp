// test_settings.cpp -- the desktop's settings file, in a settings folder of
// the test's own: where it lives, each value read and each one the game
// cannot read, the round trip through the game's writing (every other line
// kept, the file's mode kept), a missing file, an unreadable one (the real
// binary, as a player who may not read it), a file another game wrote
// meanwhile, and the keys the file gives the buttons, read from real key
// events.
#include "harness/harness.h"
#include "platform/desktop/desktop.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> gameLines(const std::string& err)
{
    std::vector<std::string> lines;
    for (const std::string& line : splitLines(err))
        if (line.rfind("colourtilt: ", 0) == 0)
            lines.push_back(line);
    return lines;
}

int modeOf(const std::string& path)
{
    struct stat s;
    return stat(path.c_str(), &s) == 0 ? (int)(s.st_mode & 07777) : -1;
}

// Every setting at the game's own default, the settings folder gone, and
// play's start noted so.
void forgetSettings()
{
    fs::remove_all(fs::path(settingsPath()).parent_path());
    forgetGivenKeys();
    g_volume = 20;
    if (musicMuted())
        toggleMute();
    settleScale(0);
    settleFullscreen(false);
    settleFill(false);
    settleFocusPause(true);
    loadSettings();
}

void writeSettings(const std::string& text)
{
    fs::create_directories(fs::path(settingsPath()).parent_path());
    ASSERT_TRUE(writeFile(settingsPath(), text));
}

// Reads the file as start-up does; what it wrote on standard error.
std::string load()
{
    testing::internal::CaptureStderr();
    loadSettings();
    return testing::internal::GetCapturedStderr();
}

std::string keep()
{
    testing::internal::CaptureStderr();
    keepSettings();
    return testing::internal::GetCapturedStderr();
}

class Settings : public ::testing::Test {
protected:
    void SetUp() override
    {
        forgetSettings();
        flushEvents();
    }
    void TearDown() override
    {
        forgetSettings();
        flushEvents();
    }
};

// The button a key plays, as the screens read it from a real key event.
int buttonOfKey(SDLKey key)
{
    flushEvents();
    pushKey(key, true);
    EXPECT_EQ(pollEvent(), 1);
    getEvent();
    return joystickInfo[0];
}

}  // namespace

// XDG_CONFIG_HOME only where it is an absolute path; else the home's .config.
TEST(SettingsPlace, FollowsTheConfigFolderRules)
{
    const char* keptConfig = std::getenv("XDG_CONFIG_HOME");
    const char* keptHome = std::getenv("HOME");
    std::string config = keptConfig ? keptConfig : "", home = keptHome ? keptHome : "";
    const struct {
        const char* what;
        const char* config;  // null: unset
        const char* home;
        std::string path;
    } cases[] = {
        {"an absolute config folder", "/x/conf", "/home/p", "/x/conf/colourtilt/settings"},
        {"a relative one is passed over", "conf", "/home/p", "/home/p/.config/colourtilt/settings"},
        {"an empty one is passed over", "", "/home/p", "/home/p/.config/colourtilt/settings"},
        {"none set", nullptr, "/home/p", "/home/p/.config/colourtilt/settings"},
        {"no home either: no file", nullptr, nullptr, ""},
        {"a relative home: no file", nullptr, "p", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.config ? setenv("XDG_CONFIG_HOME", c.config, 1) : unsetenv("XDG_CONFIG_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(settingsPath(), c.path);
    }
    keptConfig ? setenv("XDG_CONFIG_HOME", config.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    keptHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

// Each value as the file may give it, and each one the game cannot read:
// that is named in one line, with the line's number, and the default stays.
TEST_F(Settings, ReadsEachValueAndNamesEachBadOne)
{
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> lines;  // what each line names, after the file and line
        std::function<void()> check;
    } cases[] = {
        {"every setting", "volume = 70\nmute = yes\nfullscreen = yes\nfill = yes\nscale = 3\n"
                          "focus-pause = no\nkey-x = space\nkey-volume-up = [+]\n",
         {},
         [] {
             EXPECT_EQ(g_volume, 70);
             EXPECT_TRUE(musicMuted());
             EXPECT_TRUE(fullscreenAsked());
             EXPECT_TRUE(fullscreenFills());
             EXPECT_EQ(askedScale(), 3);
             EXPECT_FALSE(focusPauseAsked());
             EXPECT_EQ(keyForButton(buttonX), SDLK_SPACE);
             EXPECT_EQ(keyForButton(buttonVolumeUp), SDLK_KP_PLUS);
         }},
        {"blanks, tabs, comments and CRLF", "# mine\r\n\t volume=40 \r\n\n   # indented\nscale = fit\n"
                                            "mute = off\nfocus-pause = on",
         {},
         [] {
             EXPECT_EQ(g_volume, 40);
             EXPECT_EQ(askedScale(), 0);
             EXPECT_FALSE(musicMuted());
             EXPECT_TRUE(focusPauseAsked());
         }},
        {"the last of a setting counts", "volume = 30\nvolume = 120\n", {},
         [] { EXPECT_EQ(g_volume, 120); }},
        {"volume in words", "volume = loud\n",
         {"line 1: volume \"loud\" is not a whole number from 0 to 120; using 20"},
         [] { EXPECT_EQ(g_volume, 20); }},
        {"volume too loud", "volume = 121\n", {"line 1: volume \"121\" is not a whole number"},
         [] { EXPECT_EQ(g_volume, 20); }},
        {"volume below silence", "\nvolume = -5\n", {"line 2: volume \"-5\" is not a whole number"},
         [] { EXPECT_EQ(g_volume, 20); }},
        {"a comment after a value", "volume = 50 # loud\n",
         {"line 1: volume \"50 # loud\" is not a whole number"}, [] { EXPECT_EQ(g_volume, 20); }},
        {"mute neither yes nor no", "mute = maybe\n",
         {"line 1: mute \"maybe\" is not yes or no; using no"}, [] { EXPECT_FALSE(musicMuted()); }},
        {"fullscreen as a number", "fullscreen = 1\n",
         {"line 1: fullscreen \"1\" is not yes or no; using no"},
         [] { EXPECT_FALSE(fullscreenAsked()); }},
        {"fill in words", "fill = stretch\n", {"line 1: fill \"stretch\" is not yes or no; using no"},
         [] { EXPECT_FALSE(fullscreenFills()); }},
        {"focus pause without a value", "focus-pause =\n",
         {"line 1: focus-pause \"\" is not yes or no; using yes"},
         [] { EXPECT_TRUE(focusPauseAsked()); }},
        {"scale zero", "scale = 0\n", {"line 1: scale \"0\" is not fit or a whole number from 1; using fit"},
         [] { EXPECT_EQ(askedScale(), 0); }},
        {"scale in halves", "scale = 2.5\n", {"line 1: scale \"2.5\" is not fit"},
         [] { EXPECT_EQ(askedScale(), 0); }},
        {"a key the game does not know", "key-x = hyper\n",
         {"line 1: key-x \"hyper\" is no key the game knows; using x"},
         [] { EXPECT_EQ(keyForButton(buttonX), SDLK_x); }},
        {"the mute key", "key-start = m\n",
         {"line 1: key-start \"m\" is kept for mute and fullscreen; using return"},
         [] { EXPECT_EQ(keyForButton(buttonStart), SDLK_RETURN); }},
        {"the fullscreen keys", "key-start = f11\nkey-x = left alt\n",
         {"line 1: key-start \"f11\" is kept for mute and fullscreen",
          "line 2: key-x \"left alt\" is kept for mute and fullscreen; using x"},
         [] {
             EXPECT_EQ(keyForButton(buttonStart), SDLK_RETURN);
             EXPECT_EQ(keyForButton(buttonX), SDLK_x);
         }},
        {"one key for two buttons", "key-x = space\nkey-a = space\n",
         {"line 2: key-a \"space\" already plays key-x; using s"},
         [] {
             EXPECT_EQ(keyForButton(buttonX), SDLK_SPACE);
             EXPECT_EQ(keyForButton(buttonA), SDLK_s);
         }},
        {"a line without a setting", "loud music\nvolume = 60\n",
         {"line 1: no \"name = value\"; the line stays"}, [] { EXPECT_EQ(g_volume, 60); }},
        {"a setting the game does not have", "colour = blue\n",
         {"line 1: no setting \"colour\"; the line stays"}, [] {}},
        {"each bad line named, the good ones read", "volume = x\nmute = yes\nscale = -1\n",
         {"line 1: volume", "line 3: scale"}, [] { EXPECT_TRUE(musicMuted()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        forgetSettings();
        writeSettings(c.text);
        std::vector<std::string> lines = gameLines(load());
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); i++)
            EXPECT_EQ(lines[i].find("colourtilt: settings \"" + settingsPath() + "\" " + c.lines[i]), 0u)
                << lines[i];
        c.check();
        EXPECT_EQ(readFile(settingsPath()), c.text) << "reading changed the file";
    }
}

// What the player changed in play is written back over its own line (a
// bad value's too), added where the file had none, and every other line,
// comments, unknown settings and odd spacing, stays; so does the file's
// mode. The next start reads what was written.
TEST_F(Settings, RoundTripKeepsEveryOtherLine)
{
    const std::string before = "# my settings\n"
                               "volume = 30\n"
                               "colour = blue\n"
                               "mute = maybe\n"
                               "   key-x   =   space\n"
                               "\n"
                               "   # an indented comment\n"
                               "scale = 2\n";
    writeSettings(before);
    chmod(settingsPath().c_str(), 0640);
    load();
    EXPECT_EQ(keep(), "");
    EXPECT_EQ(readFile(settingsPath()), before) << "a run that changed nothing wrote";

    volumeUp();
    volumeUp();
    toggleMute();
    EXPECT_EQ(keep(), "");
    const std::string after = "# my settings\n"
                              "volume = 50\n"
                              "colour = blue\n"
                              "mute = yes\n"
                              "   key-x   =   space\n"
                              "\n"
                              "   # an indented comment\n"
                              "scale = 2\n";
    EXPECT_EQ(readFile(settingsPath()), after);
    EXPECT_EQ(modeOf(settingsPath()), 0640);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(fs::path(settingsPath()).parent_path()))
        left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"settings", "settings.lock"}));

    // The next start.
    forgetGivenKeys();
    g_volume = 20;
    toggleMute();
    settleScale(0);
    EXPECT_EQ(gameLines(load()).size(), 1u) << "only the unknown setting is named";
    EXPECT_EQ(g_volume, 50);
    EXPECT_TRUE(musicMuted());
    EXPECT_EQ(keyForButton(buttonX), SDLK_SPACE);
    EXPECT_EQ(askedScale(), 2);
}

// No file is no error and makes nothing; the first change makes the
// folders (the player's alone) and a file that says what it holds.
TEST_F(Settings, AMissingFileIsMadeOnTheFirstChange)
{
    fs::path folder = fs::path(settingsPath()).parent_path();
    fs::remove_all(folder.parent_path());
    EXPECT_EQ(load(), "");
    EXPECT_EQ(g_volume, 20);
    EXPECT_EQ(keep(), "");
    EXPECT_FALSE(fs::exists(folder.parent_path())) << "a run that changed nothing made a folder";

    volumeDown();
    EXPECT_EQ(keep(), "");
    std::string made = readFile(settingsPath());
    EXPECT_EQ(made.rfind("# Colour Tilt's settings", 0), 0u) << made;
    EXPECT_NE(made.find("\nvolume = 10\n"), std::string::npos) << made;
    EXPECT_EQ(modeOf(folder.string()), 0700);
    EXPECT_EQ(modeOf(folder.parent_path().string()), 0700);
    mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(modeOf(settingsPath()), (int)(0644 & ~mask));

    g_volume = 20;
    EXPECT_EQ(load(), "") << "the header reads as comments";
    EXPECT_EQ(g_volume, 10);
}

// A file far longer than any settings file is neither read nor written:
// one line each time, the defaults, and the file as it was.
TEST_F(Settings, AFileTooLongIsLeftAlone)
{
    std::string text(70000, '#');
    text += "\nvolume = 90\n";
    writeSettings(text);
    EXPECT_EQ(gameLines(load()),
              (std::vector<std::string>{"colourtilt: cannot read the settings \"" + settingsPath() +
                                        "\": longer than 65536 bytes; using the defaults"}));
    EXPECT_EQ(g_volume, 20);
    volumeUp();
    EXPECT_EQ(gameLines(keep()), (std::vector<std::string>{"colourtilt: cannot save the settings \"" +
                                                           settingsPath() + "\": longer than 65536 bytes"}));
    EXPECT_EQ(readFile(settingsPath()), text);
}

// Another game saved the file after this one read it: what this game
// changed is its own, last writer's, and everything else comes from the
// newer file, read under the lock.
TEST_F(Settings, AFileAnotherGameWroteMeanwhile)
{
    const struct {
        const char* what;
        std::string read, meanwhile;
        std::function<void()> play;
        std::string expected;
    } cases[] = {
        {"both changed the volume, the other the mute and fullscreen",
         "volume = 30\nmute = no\nkey-x = space\n",
         "volume = 60\nmute = yes\n# the other game's\nfullscreen = yes\nkey-x = space\n",
         [] { g_volume = 90; },
         "volume = 90\nmute = yes\n# the other game's\nfullscreen = yes\nkey-x = space\n"},
        {"the other took out the line this game changed", "volume = 30\nmute = no\n",
         "volume = 40\nkey-y = j\n", [] { toggleMute(); }, "volume = 40\nkey-y = j\nmute = yes\n"},
        {"the other took the file away", "volume = 30\n", "", [] { g_volume = 0; }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        forgetSettings();
        writeSettings(c.read);
        load();
        if (c.meanwhile.empty())
            fs::remove(settingsPath());
        else
            writeSettings(c.meanwhile);
        c.play();
        EXPECT_EQ(keep(), "");
        std::string now = readFile(settingsPath());
        if (c.expected.empty())
            EXPECT_NE(now.find("\nvolume = 0\n"), std::string::npos) << now;
        else
            EXPECT_EQ(now, c.expected);
    }
}

// The real binary, as a player who may not read the file (root reads any,
// so then as nobody): one line, the defaults, and the file as it was. A
// directory in the file's place is not read either.
TEST(SettingsBinary, AnUnreadableFileIsNamedAndKept)
{
    std::vector<std::string> front;
    if (geteuid() == 0) {
        if (access("/usr/bin/setpriv", X_OK) != 0)
            GTEST_SKIP() << "root reads every file, and setpriv is not installed to run as nobody";
        front = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    std::string dir = makeGameDir(dataDir());
    chmod(dir.c_str(), 0755);
    std::string config = dir + "/config";
    std::string file = config + "/colourtilt/settings";
    const struct {
        const char* what;
        std::function<void()> make;
        std::string reason;
    } cases[] = {
        {"a file the player may not read",
         [&] {
             fs::create_directories(config + "/colourtilt");
             writeFile(file, "volume = 90\n");
             chmod(file.c_str(), 0600);
             if (geteuid() != 0)
                 chmod(file.c_str(), 0);
         },
         "Permission denied"},
        {"a directory", [&] { fs::create_directories(file + "/inside"); }, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(config);
        c.make();
        for (const std::string& folder : {config, config + "/colourtilt"})
            chmod(folder.c_str(), 0755);
        GameRun run = runGameBinary(dir, {"XDG_CONFIG_HOME=" + config}, "Loader\n------\n", {}, front);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(gameLines(run.err),
                  (std::vector<std::string>{"colourtilt: cannot read the settings \"" + file +
                                            "\": " + c.reason + "; using the defaults"}))
            << run.err;
        if (fs::is_regular_file(file)) {
            chmod(file.c_str(), 0600);
            EXPECT_EQ(readFile(file), "volume = 90\n");
        } else {
            EXPECT_TRUE(fs::is_directory(file + "/inside"));
        }
    }
    fs::remove_all(dir);
}

// The keys the file gives the buttons, as the screens read real key
// events: the new key plays the button, the keys that played it before
// do not, and every other key plays as it always has.
TEST_F(Settings, GivenKeysPlayTheirButtons)
{
    writeSettings("key-x = space\nkey-start = p\nkey-volume-down = 9\nkey-l = a\nkey-y = x\n");
    EXPECT_EQ(load(), "");
    const struct {
        SDLKey key;
        int button;
    } cases[] = {
        {SDLK_SPACE, buttonX},      {SDLK_p, buttonStart},  {SDLK_RETURN, -1},
        {SDLK_KP_ENTER, -1},        {SDLK_9, buttonVolumeDown}, {SDLK_MINUS, -1},
        {SDLK_KP_MINUS, -1},        {SDLK_a, buttonL},      {SDLK_LEFTBRACKET, -1},
        {SDLK_x, buttonY},          {SDLK_e, -1},           {SDLK_RIGHTBRACKET, buttonR},
        {SDLK_q, buttonSelect},     {SDLK_ESCAPE, buttonSelect}, {SDLK_EQUALS, buttonVolumeUp},
        {SDLK_UP, buttonUp},        {SDLK_s, buttonA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(keyName(c.key));
        EXPECT_EQ(buttonOfKey(c.key), c.button);
    }
    // A letter given to START ends the name entry; other letters type.
    EXPECT_EQ(typedNameKey(keyEvent(SDLK_p, true)), 0);
    EXPECT_EQ(typedNameKey(keyEvent(SDLK_a, true)), 'A');
    EXPECT_EQ(typedNameKey(keyEvent(SDLK_x, true)), 'X');
}

// The prompts name the keys the player chose, and the game's own words
// where the file gave none.
TEST_F(Settings, PromptsNameTheGivenKeys)
{
    pressKey(SDLK_UP);
    while (pollEvent())
        ;
    ASSERT_TRUE(keyboardInUse());
    EXPECT_STREQ(promptWords(promptContinue), "Press Enter to continue");
    EXPECT_STREQ(promptWords(promptGiveUp), "Press [ + ] to quit game");
    EXPECT_STREQ(promptWords(promptTitleKeys), "x choose    Esc quit");
    writeSettings("key-start = space\nkey-r = right ctrl\nkey-x = j\nkey-select = [0]\n");
    EXPECT_EQ(load(), "");
    EXPECT_STREQ(promptWords(promptHighScores), "High Scores: press Space");
    EXPECT_STREQ(promptWords(promptContinue), "Press Space to continue");
    EXPECT_STREQ(promptWords(promptContinueNoPlace), "Press Space to continue");
    EXPECT_STREQ(promptWords(promptNameEntry), "Type a name, then Space");
    EXPECT_STREQ(promptWords(promptGiveUp), "Press [ + Ctrl to quit game");
    EXPECT_STREQ(promptWords(promptTitleKeys), "j choose    KP0 quit");
}

// However long the name of a key the player gave, each prompt stays on
// the screen, and on the title menu's bottom line the hint (from x 4) and
// the menu's keys (ending at x 316) leave room between them: every key the
// file may name, given to all the buttons a prompt names at once.
TEST_F(Settings, EveryKeysNameFitsItsPrompt)
{
    pressKey(SDLK_UP);
    while (pollEvent())
        ;
    ASSERT_TRUE(keyboardInUse());
    auto width = [](Prompt prompt) {
        int w = 0;
        TTF_SizeText(font10, promptWords(prompt), &w, nullptr);
        return w;
    };
    // The furthest right each prompt starts on any screen (ui/).
    const struct {
        Prompt prompt;
        int x;
    } placed[] = {{promptContinue, 105}, {promptContinueNoPlace, 105}, {promptNameEntry, 105},
                  {promptGiveUp, 100}};
    for (int k = SDLK_FIRST; k < SDLK_LAST; k++) {
        SDLKey key = (SDLKey)k;
        if (!*keyName(key) || keptForWindow(key))
            continue;
        for (int button : {buttonStart, buttonX, buttonSelect, buttonL, buttonR})
            giveKey(button, key);
        SCOPED_TRACE(keyName(key));
        EXPECT_LE(4 + width(promptHighScores) + 8 + width(promptTitleKeys), 316) << promptWords(promptTitleKeys);
        for (const auto& p : placed)
            EXPECT_LE(p.x + width(p.prompt), 318) << promptWords(p.prompt);
    }
}

// --help names the file and its settings.
TEST(SettingsBinary, HelpNamesTheFile)
{
    std::string dir = makeGameDir(dataDir());
    GameRun help = runGameBinary(dir, {}, "", {"--help"});
    EXPECT_EQ(help.exitStatus, 0);
    for (const char* named : {"colourtilt/settings", "volume (0-120)", "mute, fullscreen",
                              "key-start", "key-volume-down"})
        EXPECT_NE(help.out.find(named), std::string::npos) << named;
    fs::remove_all(dir);
}
