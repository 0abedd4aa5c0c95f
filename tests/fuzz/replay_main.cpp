// Replays fuzz inputs as an ordinary program: every file under the folders (or files) given is fed
// to the same LLVMFuzzerTestOneInput the fuzzer runs, so the corpus is a regression test built by
// the normal compiler. A crash, a sanitizer report or an escaped exception fails it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::filesystem::path> inputs(const char* where) {
    namespace fs = std::filesystem;
    std::vector<fs::path> out;
    if (fs::is_regular_file(where)) return {where};
    if (!fs::is_directory(where)) {
        std::fprintf(stderr, "no inputs at %s\n", where);
        return out;
    }
    for (const auto& e : fs::recursive_directory_iterator(where))
        if (e.is_regular_file()) out.push_back(e.path());
    return out;
}

} // namespace

// An escaped exception ends the replay through std::terminate: that is the failure it reports.
int main(int argc, char** argv) { // NOLINT(bugprone-exception-escape): see above
    size_t fed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const auto& file : inputs(argv[i])) {
            std::ifstream in(file, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++fed;
        }
    }
    std::printf("replayed %zu inputs\n", fed);
    return fed > 0 ? 0 : 1; // no input at all means a wrong path, not a pass
}
