#pragma once

namespace App {

// The editor program's entry: hands its files to a running editor and ends with 255, or shows
// the splash, builds the long-lived windows (the communication window last) and runs the event
// loop.
int runEditor(int argc, char **argv);

} // namespace App
