#include "PageTemplate.h"
#include "support/LayoutPixels.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

struct FillCase {
    const char* name;
    const char* text;
    PageTemplate::Kind kind;
    const char* filled;
    const char* unknown;
};

void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

class PageTemplateFill : public testing::TestWithParam<FillCase> {};

TEST_P(PageTemplateFill, FillsKnownNamesAndReportsTheFirstUnknownOne) {
    const FillCase& c = GetParam();
    std::string unknown = "left from before";
    EXPECT_EQ(PageTemplate::Fill(c.text, c.kind, unknown), c.filled) << c.name;
    EXPECT_EQ(unknown, c.unknown) << c.name;
}

using PageTemplate::Kind;
INSTANTIATE_TEST_SUITE_P(
    Templates, PageTemplateFill,
    testing::Values(
        FillCase{"nothing to fill", "<p>出題</p>", Kind::Html, "<p>出題</p>", ""},
        FillCase{"a text and numbers", "<title>{{Title}}</title> {{ClientWidth}}×{{ClientHeight}}",
                 Kind::Html, "<title>ヌビラオ</title> 287×420", ""},
        FillCase{"the same name twice", "{{Command1Caption}}{{Command1Caption}}", Kind::Html,
                 "出題出題", ""},
        FillCase{"a colour", "\"{{Background}}\"", Kind::Json, "\"#c0ffc0\"", ""},
        FillCase{"unknown names kept, the first told", "a {{Nope}} {{Title}} {{Also}}", Kind::Html,
                 "a {{Nope}} ヌビラオ {{Also}}", "Nope"},
        FillCase{"a name never closed", "{{Title", Kind::Html, "{{Title", ""},
        FillCase{"style braces are not names", "a { b: c }", Kind::Css, "a { b: c }", ""}),
    [](const testing::TestParamInfo<FillCase>& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

TEST(PageTemplate, KnowsAFilesKindByItsName) {
    EXPECT_EQ(PageTemplate::KindOf("index.html"), Kind::Html);
    EXPECT_EQ(PageTemplate::KindOf("manifest.webmanifest"), Kind::Json);
    EXPECT_EQ(PageTemplate::KindOf("page.css"), Kind::Css);
}

// Every place the style gives is a whole number of the window's pixels,
// scaled by --unit, as the page's fitting needs.
TEST(PageTemplate, LayoutStyleGivesEveryControlItsPlaceInUnits) {
    const std::string style = PageTemplate::LayoutStyle();
    for (const char* id :
         {"#Heading {", "#Label1 {", "#Command1 {", "#Label2 {", "#Picture1 {", "#Image2 {"}) {
        const std::size_t rule = style.find(id);
        ASSERT_NE(rule, std::string::npos) << "no rule for " << id;
        const std::string body = style.substr(rule, style.find('}', rule) - rule);
        for (const char* side : {"left: calc(", "top: calc(", "width: calc(", "height: calc("}) {
            EXPECT_NE(body.find(side), std::string::npos) << id << " has no " << side;
        }
        EXPECT_EQ(body.find('.'), std::string::npos) << id << " has a fraction: " << body;
    }
}

// The page's script places each control on whole device pixels from its
// box in the window's pixels, which the markup carries: "left top width height".
TEST(PageTemplate, GivesTheScriptEachControlsBoxInTheWindowsPixels) {
    using LayoutPixels::Box;
    const struct {
        const char* name;
        Box box;
    } controls[] = {{"Image1Box", LayoutPixels::kImage1},     {"Label1Box", LayoutPixels::kLabel1},
                    {"Command1Box", LayoutPixels::kCommand1}, {"Label2Box", LayoutPixels::kLabel2},
                    {"Picture1Box", LayoutPixels::kPicture1}, {"Image2Box", LayoutPixels::kImage2}};
    for (const auto& control : controls) {
        const Box& b = control.box;
        std::string unknown;
        EXPECT_EQ(PageTemplate::Fill(std::string("{{") + control.name + "}}", Kind::Html, unknown),
                  std::to_string(b.left) + " " + std::to_string(b.top) + " " +
                      std::to_string(b.width) + " " + std::to_string(b.height))
            << control.name;
        EXPECT_EQ(unknown, "") << control.name;
    }
}

// Until the program draws on it (and while a new ratio's drawing is made),
// the graph's box shows the blank graph's pale yellow.
TEST(PageTemplate, LayoutStyleGivesTheGraphTheBlankGraphsColour) {
    const std::string style = PageTemplate::LayoutStyle();
    const std::size_t rule = style.find("#Picture1 {");
    ASSERT_NE(rule, std::string::npos) << "no rule for #Picture1";
    const std::string body = style.substr(rule, style.find('}', rule) - rule);
    EXPECT_NE(body.find("background: rgb(255, 255, 128);"), std::string::npos) << body;
}

} // namespace
