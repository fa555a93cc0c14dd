// settings.cpp -- the desktop's settings file,
// $XDG_CONFIG_HOME/colourtilt/settings (~/.config/colourtilt/settings):
// read at start-up, where options and environment variables still win for
// the run, and the volume, the mute and fullscreen the player changed in
// play written back on the way out, through the score file's safe writer.
// Every line the game does not change stays as it was. Called by
// prepareWindow (loadSettings) and shutDown (keepSettings, through
// target.h).
#include "platform/desktop/desktop.h"
#include "platform/files.h"
#include "platform/platform.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// The music's loudest step (music.cpp steps by 10 from 0 to 120).
const int loudest = 120;
// A settings file is a few hundred bytes; one longer than this is neither
// read nor rewritten, so that no file can hold the game up.
const off_t longest = 65536;

// The file the run read, and what the player had as play began: only what
// changed from these is written back.
std::string readFrom;
int volumeAtStart = 0;
bool mutedAtStart = false;

// The lines of a new file, before the settings the game writes.
const char* const newFileHeader =
    "# Colour Tilt's settings, read at every start. One \"name = value\" a line;\n"
    "# a line that starts with # is a comment. The game writes volume, mute and\n"
    "# fullscreen back when they change in play, and keeps every other line.\n"
    "# Names: volume (0-120), mute, fullscreen, fill, focus-pause (yes or no),\n"
    "# scale (fit or a whole number), and key-up, key-down, key-left, key-right,\n"
    "# key-start, key-select, key-l, key-r, key-a, key-b, key-x, key-y,\n"
    "# key-volume-up, key-volume-down (a key's name: a, space, return, up, [ ...).\n"
    "# See colourtilt(6).\n";

std::string trimmed(const std::string& text)
{
    const char* blank = " \t\r\n";
    size_t first = text.find_first_not_of(blank);
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

// A setting's line: "name = value", the name before the first "=".
// False for a blank line, a comment, or a line without "=".
bool splitLine(const std::string& line, std::string& name, std::string& value)
{
    std::string text = trimmed(line);
    size_t equals = text.find('=');
    if (text.empty() || text[0] == '#' || equals == std::string::npos)
        return false;
    name = trimmed(text.substr(0, equals));
    value = trimmed(text.substr(equals + 1));
    return true;
}

std::vector<std::string> linesOf(FILE* file)
{
    std::vector<std::string> lines;
    std::string line;
    for (int c; (c = std::fgetc(file)) != EOF;) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += (char)c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

bool yesOrNo(const std::string& value, bool& on)
{
    if (value == "yes" || value == "on") {
        on = true;
        return true;
    }
    if (value == "no" || value == "off") {
        on = false;
        return true;
    }
    return false;
}

const char* yesNo(bool on)
{
    return on ? "yes" : "no";
}

// A whole number from `least` to `most`, else -1.
int wholeNumber(const std::string& value, int least, int most)
{
    if (value.empty() || value.size() > 9 || value.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    int number = std::atoi(value.c_str());
    return number >= least && number <= most ? number : -1;
}

// Where a line came from, for the one line on standard error that names a
// value the game cannot read.
struct Place {
    const std::string& path;
    int line;
};

void refuse(const Place& at, const std::string& name, const std::string& value,
            const std::string& why, const std::string& used)
{
    std::fprintf(stderr, "colourtilt: settings \"%s\" line %d: %s \"%s\" %s; using %s\n",
                 at.path.c_str(), at.line, name.c_str(), value.c_str(), why.c_str(), used.c_str());
}

std::string scaleWords(int scale)
{
    return scale > 0 ? std::to_string(scale) : "fit";
}

void readKey(const Place& at, const std::string& name, const std::string& value, int button)
{
    std::string kept = keyName(keyForButton(button));
    SDLKey key = keyNamed(value);
    if (key == SDLK_UNKNOWN)
        return refuse(at, name, value, "is no key the game knows", kept);
    if (keptForWindow(key))
        return refuse(at, name, value, "is kept for mute and fullscreen", kept);
    int other = buttonGivenKey(key);
    if (other >= 0 && other != button)
        return refuse(at, name, value, std::string("already plays ") + settingOfButton(other), kept);
    giveKey(button, key);
}

void readSetting(const Place& at, const std::string& name, const std::string& value)
{
    bool on = false;
    if (name == "volume") {
        int volume = wholeNumber(value, 0, loudest);
        if (volume < 0)
            return refuse(at, name, value, "is not a whole number from 0 to 120",
                          std::to_string(g_volume));
        g_volume = volume;
    } else if (name == "mute") {
        if (!yesOrNo(value, on))
            return refuse(at, name, value, "is not yes or no", yesNo(musicMuted()));
        if (on != musicMuted())
            toggleMute();
    } else if (name == "fullscreen") {
        if (!yesOrNo(value, on))
            return refuse(at, name, value, "is not yes or no", yesNo(fullscreenAsked()));
        settleFullscreen(on);
    } else if (name == "fill") {
        if (!yesOrNo(value, on))
            return refuse(at, name, value, "is not yes or no", yesNo(fullscreenFills()));
        settleFill(on);
    } else if (name == "focus-pause") {
        if (!yesOrNo(value, on))
            return refuse(at, name, value, "is not yes or no", yesNo(focusPauseAsked()));
        settleFocusPause(on);
    } else if (name == "scale") {
        int scale = value == "fit" ? 0 : wholeNumber(value, 1, 1000);
        if (scale < 0)
            return refuse(at, name, value, "is not fit or a whole number from 1",
                          scaleWords(askedScale() > 0 ? askedScale() : 0));
        settleScale(scale);
    } else if (buttonOfSetting(name) >= 0) {
        readKey(at, name, value, buttonOfSetting(name));
    } else {
        std::fprintf(stderr, "colourtilt: settings \"%s\" line %d: no setting \"%s\"; the line stays\n",
                     at.path.c_str(), at.line, name.c_str());
    }
}

// The folders above the file, made where they are missing, for the player
// alone.
void makeFolders(const std::string& file)
{
    for (size_t slash = file.find('/', 1); slash != std::string::npos;
         slash = file.find('/', slash + 1))
        mkdir(file.substr(0, slash).c_str(), 0700);
}

using Changes = std::vector<std::pair<std::string, std::string>>;

// The file as it stands now with the game's changes in: the last line of
// each changed setting (the one a reading goes by) rewritten, a setting
// the file lacks added at its end, every other line as it was.
std::string withChanges(FILE* current, const Changes& changes)
{
    std::vector<std::string> lines;
    if (current)
        lines = linesOf(current);
    std::string text;
    if (!current)
        text = newFileHeader;
    for (const auto& change : changes) {
        std::string line = change.first + " = " + change.second;
        size_t last = lines.size();
        for (size_t i = 0; i < lines.size(); i++) {
            std::string name, value;
            if (splitLine(lines[i], name, value) && name == change.first)
                last = i;
        }
        if (last < lines.size())
            lines[last] = line;
        else
            lines.push_back(line);
    }
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

}  // namespace

std::string settingsPath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/')
        return std::string(config) + "/colourtilt/settings";
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/')
        return "";
    return std::string(home) + "/.config/colourtilt/settings";
}

void loadSettings()
{
    readFrom = settingsPath();
    if (!readFrom.empty()) {
        errno = 0;
        FILE* file = openRegularFile(readFrom.c_str());
        struct stat found;
        if (file && fstat(fileno(file), &found) == 0 && found.st_size > longest) {
            std::fprintf(stderr, "colourtilt: cannot read the settings \"%s\": longer than %d bytes; "
                                 "using the defaults\n",
                         readFrom.c_str(), (int)longest);
            std::fclose(file);
        } else if (file) {
            std::vector<std::string> lines = linesOf(file);
            std::fclose(file);
            for (size_t i = 0; i < lines.size(); i++) {
                std::string name, value;
                Place at = {readFrom, (int)i + 1};
                if (splitLine(lines[i], name, value))
                    readSetting(at, name, value);
                else if (!trimmed(lines[i]).empty() && trimmed(lines[i])[0] != '#')
                    std::fprintf(stderr, "colourtilt: settings \"%s\" line %d: no \"name = value\"; "
                                         "the line stays\n",
                                 readFrom.c_str(), at.line);
            }
        } else if (errno != ENOENT) {
            int failure = errno == EINVAL ? notRegularFile : errno;
            std::fprintf(stderr, "colourtilt: cannot read the settings \"%s\": %s; using the defaults\n",
                         readFrom.c_str(), failureText(failure).c_str());
        }
    }
    volumeAtStart = g_volume;
    mutedAtStart = musicMuted();
}

void keepSettings()
{
    Changes changes;
    if (g_volume != volumeAtStart)
        changes.emplace_back("volume", std::to_string(g_volume));
    if (musicMuted() != mutedAtStart)
        changes.emplace_back("mute", yesNo(musicMuted()));
    if (fullscreenToggled())
        changes.emplace_back("fullscreen", yesNo(inFullscreen()));
    if (readFrom.empty() || changes.empty())
        return;
    struct stat found;
    if (stat(readFrom.c_str(), &found) == 0 && found.st_size > longest) {
        std::fprintf(stderr, "colourtilt: cannot save the settings \"%s\": longer than %d bytes\n",
                     readFrom.c_str(), (int)longest);
        return;
    }
    makeFolders(readFrom);
    Replacement saved = replaceFile(
        readFrom.c_str(), [&changes](FILE* current) { return withChanges(current, changes); },
        lockPatienceLeaving);
    if (saved.failure != 0)
        std::fprintf(stderr, "colourtilt: cannot save the settings \"%s\": %s\n", readFrom.c_str(),
                     saved.reason.c_str());
}
