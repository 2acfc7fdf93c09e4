// How the program ends on an error that nothing in the game handles, such as
// a property file that lacks a record or holds a value of the wrong type:
// the error's text goes to standard error and to the kit's log ("Log.txt"),
// and the process ends at once with kFatalErrorExitCode. Nothing runs on the
// way out (no exit handlers, no destructors), so no record file is written
// from a half-made state.
#pragma once

// The exit status of such an end; 1 and -1 are the cancelled start-up
// question and the kit that could not start.
constexpr int kFatalErrorExitCode = 2;

// Makes the report above the process's handler of uncaught exceptions.
void InstallFatalErrorReport();
