#include "Form1.h"

#include "ControlTexts.h"
#include "FixedFrame.h"
#include "Fonts.h"
#include "FormLayout.h"
#include "GraphSurface.h"
#include "Pictures.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <cmath>

namespace {

// A place of the layout in logical pixels, which Qt scales to other screens.
QRect Place(FormLayout::Box twips) {
    const FormLayout::Box pixels = FormLayout::InPixels(twips);
    return {pixels.left, pixels.top, pixels.width, pixels.height};
}

QColor ColourOf(FormLayout::Colour colour) {
    return {colour.red, colour.green, colour.blue};
}

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

void Paint(QWidget* widget, QPalette::ColorRole role, QColor color) {
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// A text label with an opaque background and one line centred at its top.
QLabel* TextLabel(QWidget* parent, const char* name, QRect geometry, QColor background,
                  const QFont& font) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAutoFillBackground(true);
    Paint(label, QPalette::Window, background);
    Paint(label, QPalette::WindowText, ColourOf(FormLayout::kText));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(font);
    label->hide();
    return label;
}

// A picture for a whole pixel ratio: the finer version on any high-density
// screen, also at fractional ratios, where scaling it down is sharper than
// scaling up.
QPixmap PictureFor(QImage (*picture)(bool fine), QSize size, qreal wholeRatio) {
    QImage image = picture(wholeRatio > 1);
    const QSize device = size * wholeRatio;
    if (image.size() != device) {
        image = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    image.setDevicePixelRatio(wholeRatio);
    return QPixmap::fromImage(std::move(image));
}

// A picture at its own size in the top-left corner of its control.
QLabel* Picture(QWidget* parent, const char* name, QRect geometry, QImage (*picture)(bool fine),
                QSize size) {
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setGeometry(geometry);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setPixmap(PictureFor(picture, size, std::ceil(qApp->devicePixelRatio())));
    return image;
}

} // namespace

Form1::Form1(RandomSource& random, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      image1_(Picture(this, "Image1", Place(FormLayout::kImage1), Pictures::Banner,
                      Pictures::kBannerSize)),
      label1_(TextLabel(this, "Label1", Place(FormLayout::kLabel1),
                        ColourOf(FormLayout::kLabel1Background),
                        Fonts::Gothic(FormLayout::kLabel1FontPixels))),
      command1_(new QPushButton(Text(ControlTexts::kCommand1Caption), this)),
      label2_(TextLabel(this, "Label2", Place(FormLayout::kLabel2),
                        ColourOf(FormLayout::kLabel2Background),
                        Fonts::ProportionalGothic(FormLayout::kLabel2FontPixels))),
      picture1_(new GraphSurface(this)), picture_(*picture1_),
      image2_(Picture(this, "Image2", Place(FormLayout::kImage2), Pictures::Footer,
                      Pictures::kFooterSize)),
      narrator_(*picture1_, *command1_), drill_(*this, random) {
    setObjectName("Form1");
    setWindowTitle(Text(ControlTexts::kTitle));
    setWindowIcon(QPixmap::fromImage(Pictures::Icon()));
    setFixedSize(kClientSize);
    new FixedFrame(*this); // owned by the window
    setAutoFillBackground(true);
    Paint(this, QPalette::Window, ColourOf(FormLayout::kBackground));

    command1_->setObjectName("Command1");
    command1_->setGeometry(Place(FormLayout::kCommand1));
    command1_->setFont(Fonts::Gothic(FormLayout::kCommand1FontPixels));
    command1_->setAutoDefault(true); // Enter poses a question, as Space does

    DescribeForScreenReaders();

    picture1_->setObjectName("Picture1");
    picture1_->move(Place(FormLayout::kPicture1).topLeft()); // sized by its own geometry
    // While a question is open the surface holds the keyboard focus, so that
    // no key reaches the hidden ask button; it does nothing with keys.
    picture1_->setFocusPolicy(Qt::TabFocus);
    picture1_->hide();

    setTabOrder(command1_, label1_);
    setTabOrder(label1_, picture1_);
    setTabOrder(picture1_, label2_);
    command1_->setFocus();

    connect(command1_, &QPushButton::clicked, this, [this] { drill_.AskQuestion(); });
    // The button and shift state of a press go no further.
    connect(picture1_, &GraphSurface::MouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, float x, float y) {
                drill_.SurfaceMouseDown(x, y);
            });
    // Drawn again from the drill's state, past this window's DrawMark, so
    // that a screen reader hears of no press.
    connect(picture1_, &GraphSurface::PictureNeeded, this,
            [this] { drill_.DrawPicture(picture_); });

    drill_.Start(); // the window is loaded
}

// Names and descriptions for screen readers. The labels keep their text as
// their name, so that a new question is announced as it appears.
void Form1::DescribeForScreenReaders() {
    setAccessibleDescription(Text(ControlTexts::kFormDescription));
    image1_->setAccessibleName(Text(ControlTexts::kImage1Name));
    image1_->setAccessibleDescription(Text(ControlTexts::kImage1Description));
    label1_->setAccessibleDescription(Text(ControlTexts::kLabel1Description));
    command1_->setAccessibleDescription(Text(ControlTexts::kCommand1Description));
    label2_->setAccessibleDescription(Text(ControlTexts::kLabel2Description));
    picture1_->setAccessibleName(Text(ControlTexts::kPicture1Name));
    picture1_->setAccessibleDescription(Text(ControlTexts::kPicture1Description));
    image2_->setAccessibleName(Text(ControlTexts::kImage2Name));
    image2_->setAccessibleDescription(Text(ControlTexts::kImage2Description));
}

void Form1::ShowSurface() {
    picture1_->show();
}

void Form1::ClearSurface() {
    picture_.ClearSurface();
}

void Form1::DrawGrid() {
    picture_.DrawGrid();
}

void Form1::DrawMark(int x, int y) {
    picture_.DrawMark(x, y);
    narrator_.PointAccepted(); // a mark is drawn for each accepted press
}

void Form1::DrawAnswer(int a, int b) {
    picture_.DrawAnswer(a, b);
}

void Form1::SetQuestionText(const std::string& text) {
    label1_->setText(QString::fromStdString(text));
}

void Form1::SetEquationText(const std::string& text) {
    label2_->setText(QString::fromStdString(text));
}

void Form1::ShowTexts() {
    label1_->show();
    label2_->show();
}

void Form1::SetAskVisible(bool visible) {
    if (!visible) {
        narrator_.QuestionOpened(label1_->text(), label2_->text());
    }
    command1_->setVisible(visible);
    command1_->setEnabled(visible); // nor can a screen reader's action press it
    if (visible) {
        command1_->setFocus(); // the next question is one key away
    } else {
        picture1_->setFocus(); // a key cannot skip the open question
    }
}
