/*
 * Starts the game: parses the command line, checks for content, then returns RunGame's result as
 * the exit status.
 */
#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "core/ContentFolder.h"

int main(int argc, char** argv) {
    auto parsed = stuntway::app::ParseCommandLine(argc, argv);
    if (!parsed.options) {
        // A message with status 0 was asked for and goes to standard output; others are errors.
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        std::fputc('\n', parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    if (!stuntway::game::CheckContentFolder("stuntway")) return 2;
    return stuntway::app::RunGame(*parsed.options);
}
