// Writes the bench's stand-in for the program from its template, with the
// drill's own texts for the stand-in's question, y = 3x - 5, so that the
// page's work for each step is timed on the words the program gives it.
// Run at build time by node, as the page's make_page is:
//   make_stand_in stand_in_program.js.in stand_in_program.js
#include "ProblemTexts.h"
#include "SpokenTexts.h"

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

// Stands for the question's number in the texts; the script puts the
// bench's own number in its place.
constexpr std::int64_t kNumber = 987654321;

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

std::string Texts() {
    const std::string question = QuestionText(kNumber);
    const std::string equation = EquationText(3, -5);
    const std::string name = SpokenQuestion(question, equation);
    return "{\n    number: " + Quoted(std::to_string(kNumber)) +
           ",\n    question: " + Quoted(question) + ",\n    equation: " + Quoted(equation) +
           ",\n    name: " + Quoted(name) + ",\n    task: " + Quoted(SpokenTask()) +
           ",\n    progress: [" + Quoted(SpokenProgress(1, name)) + ", " +
           Quoted(SpokenProgress(2, name)) + "],\n    solved: " + Quoted(SpokenSolved()) + ",\n}";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_stand_in template output\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const std::string placeholder = "{{Texts}}";
    const std::size_t at = text.find(placeholder);
    if (!in || at == std::string::npos) {
        std::cerr << "make_stand_in: no " << placeholder << " in " << argv[1] << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << text.substr(0, at) << Texts() << text.substr(at + placeholder.size());
    if (!out.flush()) {
        std::cerr << "make_stand_in: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
