// Desktop shell: parses the command line and runs the client.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    std::string resources = KAV_RESOURCES_DIR;
    int width = 640, height = 960;
    long frames = -1;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const char* v = (i + 1 < argc) ? argv[i + 1] : nullptr;
        if (!std::strcmp(a, "--resources") && v) { resources = v; ++i; }
        else if (!std::strcmp(a, "--size") && v) {
            if (std::sscanf(v, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
                std::fprintf(stderr, "bad --size %s (want WxH)\n", v);
                return 2;
            }
            ++i;
        }
        else if (!std::strcmp(a, "--frames") && v) { frames = std::strtol(v, nullptr, 10); ++i; }
        else if (!std::strcmp(a, "--screenshot") && v) { screenshot = v; ++i; }
        else {
            std::fprintf(stderr, "usage: %s [--resources DIR] [--size WxH] [--frames N] [--screenshot FILE]\n", argv[0]);
            return 2;
        }
    }
    (void)frames;
    return 0;
}
