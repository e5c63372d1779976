// corvane-run -m <dotted module name> [args...]: starts a module as the main program.
#include "corvane/errors.h"
#include "corvane/host.h"

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char **argv)
{
    if (argc < 3 || std::strcmp(argv[1], "-m") != 0) {
        std::fprintf(stderr, "usage: %s -m <module> [args...]\n", argv[0]);
        return 2;
    }
    const QString name = QString::fromLocal8Bit(argv[2]);
    try {
        const corvane::host::ModuleDescriptor &module = corvane::host::importModule(name);
        if (!module.main) {
            std::fprintf(stderr, "%s: module '%s' has no main program\n", argv[0], argv[2]);
            return 1;
        }
        // The module sees itself as the program, followed by the remaining arguments.
        std::vector<char *> args{argv[2]};
        args.insert(args.end(), argv + 3, argv + argc);
        args.push_back(nullptr);
        return module.main(int(args.size() - 1), args.data());
    } catch (const corvane::Error &e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
}
