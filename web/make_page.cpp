// Writes the page's files that carry the window's layout and texts: each
// {{Name}} of a template is filled with the program's own value, so that the
// page is laid out and named as the desktop window is, with nothing
// computed as it loads. Run at build time by node:
//   make_page template output [template output]...
#include "PageTemplate.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

bool Fill(const std::string& templatePath, const std::string& outputPath) {
    std::ifstream in(templatePath, std::ios::binary);
    if (!in) {
        std::cerr << "make_page: cannot read " << templatePath << "\n";
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::string unknown;
    const std::string filled = PageTemplate::Fill(text, PageTemplate::KindOf(outputPath), unknown);
    if (!unknown.empty()) {
        std::cerr << "make_page: " << templatePath << " asks for {{" << unknown
                  << "}}, which the program does not have\n";
        return false;
    }
    std::ofstream out(outputPath, std::ios::binary);
    out << filled;
    if (!out.flush()) {
        std::cerr << "make_page: cannot write " << outputPath << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) {
        std::cerr << "usage: make_page template output [template output]...\n";
        return 2;
    }
    for (int i = 1; i < argc; i += 2) {
        if (!Fill(argv[i], argv[i + 1])) {
            return 1;
        }
    }
    return 0;
}
