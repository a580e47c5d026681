// drink-kitchen: the game. (Headless only for now; the window comes with the desktop front end.)
#include <cstdio>
#include <cstring>
#include <string>

#include "app/game_host.h"

int main(int argc, char** argv) {
    dk::HostOptions opt;
    std::string scene;
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--trace") opt.trace = true;
        else if (a == "--data-dir") opt.dataDir = next();
        else if (a == "--scene") scene = next();
        else if (a == "--frames") frames = std::stoi(next());
        else if (a == "--headless") {}
    }
    opt.assetsDir = dk::GameHost::findAssets(argv[0]);
    opt.soundsDir = dk::GameHost::findSounds(argv[0], opt.assetsDir);
    dk::GameHost host(opt, nullptr, nullptr, [] {});
    std::string err = host.start(scene);
    if (!err.empty()) {
        std::fprintf(stderr, "drink-kitchen: %s\n", err.c_str());
        return 1;
    }
    dk::InputState input;
    for (int f = 0; f < frames; ++f) host.engine().frame(input);
    return 0;
}
