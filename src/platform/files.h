// files.h -- the operating system's side of the game's files. Only regular
// files are read or written, and they are opened without ever waiting on
// a FIFO or touching a device: the score file, and the data files the
// libraries read (the pictures, the font, the music). A save goes to a
// fresh file of its own beside the one it replaces, made exclusively so
// that nothing planted under its name is written through, and renamed over
// the old file once it is on the medium; a link is followed to the file it
// names and stays a link. Every save holds a lock beside the file, so that
// two games saving in one folder take turns and the second sees what the
// first wrote; a save waits about a second at most for a lock another game
// holds. Also the standard streams, made whole before anything opens a file.
// Called by highscores.cpp (loadHighScores reads through openRegularFile,
// saveHighScores writes through replaceFile), by display.cpp and music.cpp
// (DataFile, and initScreen's answerCloseWhileWaiting), and by main
// (openMissingStandardStreams, saveOnLeaving).
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// The failures that are not errno values: a file that is there but is not
// a regular file (a FIFO, a device, a directory), and a lock that another
// game held for the whole of the save's try.
const int notRegularFile = -1;
const int lockHeld = -2;

// The reason of a failure: notRegularFile's words or the errno's.
std::string failureText(int failure);

// Called by main first of all: standard input, output and error that the
// program was started without are opened on /dev/null, so that no file or
// connection the game opens later takes their numbers (the music's start-up
// lines would go into it).
void openMissingStandardStreams();

// Called by loadHighScores: the file at path (through links) open for
// reading when it is a regular file, else null with errno set.
FILE* openRegularFile(const char* path);

// A data file of the game, for a library that opens files by name: the
// file at path (through links) is opened without waiting, only if it is a
// regular file, and held open while the DataFile lives. `name` names that
// very file (by its descriptor, where the system has /proc), so that
// nothing swapped in under path meanwhile is opened.
struct DataFile {
    explicit DataFile(const char* path);
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    int failure = 0;   // 0, notRegularFile, or the errno of the open
    std::string name;  // for the library; empty on a failure
private:
    int fd = -1;
};

// What a save came to.
struct Replacement {
    int failure = 0;       // 0, notRegularFile, lockHeld, or the errno of the failed step
    bool inPlace = false;  // the folder takes no new file: the old one was
                           // written over, which a crash can leave half done
    std::string reason;    // on a failure, what went wrong, naming the lock where it was the lock's
};

// Called by saveHighScores: replaces the file at path (through links) with
// the bytes `contents` returns. Under the lock, `contents` is given the
// file as it stands at that moment (null when there is none), so that it
// can take in what another game saved since. A file that is not regular,
// cannot be read, or may not be written stays as it is, and so does
// everything beside it; a failed save leaves no file of its own behind.
// The lock is the game's own file beside the one it guards ("score.dat.lock"):
// made with that file's mode (and always readable and writable by its
// owner), owner and group, opened for writing, never through a link. A
// link or an empty directory in its place is replaced; anything else there
// that is not a regular file, or a lock this player may not write, fails
// the save. While another game holds the lock the save waits `patience` ms
// at most, and not at all once the player has closed the window or a
// signal asked the game to close: then it fails with lockHeld.
Replacement replaceFile(const char* path, const std::function<std::string(FILE* current)>& contents,
                        int patience);
// Called by initScreen once the media layer is up: how a save that waits
// for the lock learns that the player closed the window or a signal asked
// the game to close, which ends the wait at once. A program without a
// window leaves it unset, and its waits run their time.
void answerCloseWhileWaiting(bool (*closeWaiting)());
// How long a save waits for a lock another game holds, in ms: about a
// second in play; half that on the way out, where the window has closed
// already and the program's end waits for the save. A save holds the lock
// for a few ms: only a game stopped in the middle of one (by a signal, a
// debugger, a medium that hangs) holds it that long.
const int lockPatience = 1000;
const int lockPatienceLeaving = 500;

// Where kept files live: each target's folder provides these (the working
// folder on the console and the desktop, the browser's kept storage).

// Called by the high-score code for the place of a file kept between runs:
// the working folder on the desktop, the browser's kept storage on the web.
std::string keptFilePath(const char* name);
// Called by replaceFile once a save is on the medium: the browser writes
// its kept storage out. Nothing on the desktop, whose disk keeps it.
void keepFiles();

// system.cpp -- the ways out of the program.

// Called by main before start-up: every way out of the program (main's own
// end, leaveProgram, exitWithError) ends its shutdown, once the window and
// the music are gone, with `save`: the save a held lock put off.
void saveOnLeaving(void (*save)());
