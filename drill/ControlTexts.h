#pragma once

// The window's caption and the texts that name and describe its controls to
// screen readers, in UTF-8. The desktop window and the page both use these.
namespace ControlTexts {

inline constexpr const char* kTitle = "ヌビラオ";
inline constexpr const char* kFormDescription = "一次関数のグラフをかく練習";

inline constexpr const char* kImage1Name = "ヌビラオ 一次関数のグラフ練習";
inline constexpr const char* kImage1Description = "題字";

inline constexpr const char* kLabel1Description = "問題の番号";

inline constexpr const char* kCommand1Caption = "出題";
inline constexpr const char* kCommand1Description = "次の問題を出します";

inline constexpr const char* kLabel2Description = "グラフをかく一次関数の式";

inline constexpr const char* kPicture1Name = "グラフ";
inline constexpr const char* kPicture1Description =
    "-10 から 10 までの方眼。式の直線上の格子点を3つ押して答えます";

inline constexpr const char* kImage2Name = "直線上の格子点を3つ押そう";
inline constexpr const char* kImage2Description = "答え方のヒント";

} // namespace ControlTexts
