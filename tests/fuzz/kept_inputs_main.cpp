// Stands in for libFuzzer where there is none: gives a fuzz target each file of one folder, once.
#include "engine/io/files.h"

#include <cstdio>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// A target's own mutator needs this to link, and is never called.
extern "C" size_t LLVMFuzzerMutate(uint8_t* /*data*/, size_t size, size_t /*maxSize*/) {
    return size;
}

int main(int argc, char** argv) {
    if (argc != 2) return EXIT_FAILURE;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        std::fprintf(stderr, "%s\n", entry.path().c_str());
        const auto input = pictarelle::loadFromFile(entry.path());
        if (!input) return EXIT_FAILURE;
        LLVMFuzzerTestOneInput(input->data(), input->size());
    }
    return EXIT_SUCCESS;
}
