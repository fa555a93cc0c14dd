// files.h -- the operating system's side of the score file. Only regular
// files are read or written, and they are opened without ever waiting on
// a FIFO or touching a device. A save goes to a fresh file of its own
// beside the one it replaces, made exclusively so that nothing planted
// under its name is written through, and renamed over the old file once it
// is on the medium; a link is followed to the file it names and stays a
// link. Every save holds a lock beside the file, so that two games saving
// in one folder take turns and the second sees what the first wrote.
// Called by highscores.cpp: loadHighScores reads through openRegularFile,
// saveHighScores writes through replaceFile.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// The failure of a file that is there but is not a regular file (a FIFO,
// a device, a directory); every other failure is an errno value.
const int notRegularFile = -1;

// Called by loadHighScores: the file at path (through links) open for
// reading when it is a regular file, else null with errno set.
FILE* openRegularFile(const char* path);

// What a save came to.
struct Replacement {
    int failure = 0;       // 0, notRegularFile, or the errno of the failed step
    bool inPlace = false;  // the folder takes no new file: the old one was
                           // written over, which a crash can leave half done
};

// Called by saveHighScores: replaces the file at path (through links) with
// the bytes `contents` returns. Under the lock, `contents` is given the
// file as it stands at that moment (null when there is none), so that it
// can take in what another game saved since. A file that is not regular,
// cannot be read, or may not be written stays as it is, and so does
// everything beside it; a failed save leaves no file of its own behind.
Replacement replaceFile(const char* path, const std::function<std::string(FILE* current)>& contents);

// The reason of a failure, for the message that reports it.
std::string failureText(int failure);

// Where kept files live: each target's folder provides these (the working
// folder on the console and the desktop, the browser's kept storage).

// Called by the high-score code for the place of a file kept between runs:
// the working folder on the desktop, the browser's kept storage on the web.
std::string keptFilePath(const char* name);
// Called by replaceFile once a save is on the medium: the browser writes
// its kept storage out. Nothing on the desktop, whose disk keeps it.
void keepFiles();
