// A process that commits settings frame after frame until it is killed. After each frame it
// reports the counter value it committed on standard output, one line each.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/Engine.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    stuntway::Engine engine({.dataDir = argv[1]});
    int counter = engine.Settings().GetInt("counter", 0);
    for (;;) {
        ++counter;
        engine.Settings().SetInt("counter", counter);
        engine.Settings().SetString("text", "value-" + std::to_string(counter) + std::string(200, 'x'));
        engine.Settings().SetFloat("half", static_cast<float>(counter) / 2.0f);
        engine.RunFrame();
        std::printf("%d\n", counter);
        std::fflush(stdout);
    }
}
