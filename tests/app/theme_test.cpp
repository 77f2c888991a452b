// SPDX-License-Identifier: GPL-3.0-or-later
// Every theme keeps its texts readable: at least 4.5:1 against their
// background by the WCAG formula, for the palette's pairs, the field marks,
// a dialog's problem line and the roll's own texts.
#include <QApplication>
#include <QMenu>
#include <QProxyStyle>
#include <QStyle>

#include "app/theme.h"
#include "form_fixture.h"
#include "roll/roll_painter.h"

namespace sonorix {
namespace {

// Measures contrast in two settings: on palettes and roll colours taken straight from the theme
// functions, and on a real window switched through its View menu. The formula itself is checked
// first, against known values, because the other contrast checks rely on ContrastRatio. The window
// test changes the style and palette of the whole application, so its fixture puts the system
// theme back afterwards.
constexpr double kReadable = 4.5;

// A proxy style wraps the one that does the drawing, so the name is taken from its base. Lower
// case lets the result be compared whatever the spelling of the style's name.
QString StyleName() {
    const QStyle* style = QApplication::style();
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) style = proxy->baseStyle();
    return style->name().toLower();
}

// `top` drawn with its alpha over the opaque `ground`.
QColor Over(const QColor& top, const QColor& ground) {
    const double a = top.alphaF();
    // Adding 0.5 makes the cast round to the nearest value instead of cutting off. With alpha
    // 0.25, 200 over 100 gives 50 + 75 + 0.5 = 125.5, stored as 125.
    const auto mix = [a](int t, int g) { return static_cast<int>(t * a + g * (1 - a) + 0.5); };
    return QColor(mix(top.red(), ground.red()), mix(top.green(), ground.green()), mix(top.blue(), ground.blue()));
}

TEST(Contrast, FollowsTheWcagFormula) {
    // Black on white is the largest ratio there is, (1 + 0.05) / (0 + 0.05) = 21, and swapping the
    // two colours must not change it.
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::black), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(QColor(119, 119, 119), QColor(119, 119, 119)), 1.0);
    // #767676 on white is the lightest grey that passes.
    EXPECT_NEAR(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    // One step lighter gives about 4.48, so the limit lies between these two neighbouring greys.
    EXPECT_LT(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.5);
}

class ThemeContrastTest : public ::testing::TestWithParam<Theme> {};

TEST_P(ThemeContrastTest, TextsMeetTheMinimum) {
    const QPalette p = ThemePalette(GetParam(), QApplication::palette());
    using R = QPalette::ColorRole;
    // Each pair is the text role first and then the ground it is drawn on.
    const std::pair<R, R> pairs[] = {
        {R::WindowText, R::Window}, {R::Text, R::Base},         {R::Text, R::AlternateBase},
        {R::ButtonText, R::Button}, {R::HighlightedText, R::Highlight}, {R::ToolTipText, R::ToolTipBase},
        {R::Link, R::Base},         {R::LinkVisited, R::Base},  {R::PlaceholderText, R::Base},
        {R::WindowText, R::Button}};
    for (const auto& [text, ground] : pairs)
        EXPECT_GE(ContrastRatio(p.color(text), p.color(ground)), kReadable) << text << " on " << ground;
    // The mark is a background behind the field's text, so it takes the second place here, while
    // the problem line below is itself the text.
    EXPECT_GE(ContrastRatio(p.color(R::Text), FieldMarkColor(p)), kReadable) << "field mark";
    EXPECT_GE(ContrastRatio(ProblemTextColor(p), p.color(R::Window)), kReadable) << "problem line";
    const RollTextColors roll = RollTexts();
    EXPECT_GE(ContrastRatio(roll.keyText, roll.keyGround), kReadable) << "keyboard";
    // The legend's ground may let the roll show through, so it is blended over the base colour
    // before the ratio is taken.
    EXPECT_GE(ContrastRatio(roll.legendText, Over(roll.legendGround, p.color(R::Base))), kReadable) << "legend";
}

// The last argument names each case for the test report. GoogleTest needs distinct names, so a
// further theme in the list needs its own word here.
INSTANTIATE_TEST_SUITE_P(Themes, ThemeContrastTest, ::testing::Values(Theme::Light, Theme::Dark),
                         [](const auto& p) { return p.param == Theme::Light ? "Light" : "Dark"; });

// The match is exact: a capital letter or an empty word gives no theme at all, not a default.
TEST(ThemeNames, AreTheCommandLinesWords) {
    EXPECT_EQ(ThemeNamed("system"), Theme::System);
    EXPECT_EQ(ThemeNamed("light"), Theme::Light);
    EXPECT_EQ(ThemeNamed("dark"), Theme::Dark);
    EXPECT_EQ(ThemeNamed("Dark"), std::nullopt);
    EXPECT_EQ(ThemeNamed(""), std::nullopt);
}

class ThemeWindowTest : public testing::FormFixture {
protected:
    // The theme belongs to the application and outlives the form. Resetting it in the destructor
    // works even when an assertion ends the test early.
    ~ThemeWindowTest() override { UseTheme(Theme::System); }
};

TEST_F(ThemeWindowTest, ViewMenuSwitchesTheWholeWindowAndBack) {
    // Palette and style are noted before the switch, as the values to find again at the end.
    const QPalette desktop = QApplication::palette();
    const QString desktopStyle = StyleName();
    auto* dark = form_->findChild<QAction*>("AcThemeDark");
    auto* system = form_->findChild<QAction*>("AcThemeSystem");
    ASSERT_NE(dark, nullptr);
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->isChecked());
    dark->trigger();
    // Lets pending style and palette events reach the widgets before their colours are read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dark->isChecked());
    EXPECT_EQ(StyleName(), "fusion");
    // The window, its fields and its roll draw from the dark palette.
    for (QWidget* w : std::initializer_list<QWidget*>{form_.get(), ui().MemoDef, ui().EditNoteFrom})
        EXPECT_LT(w->palette().color(QPalette::Base).lightness(), 60) << w->objectName().toStdString();
    EXPECT_GE(ContrastRatio(ui().MemoDef->palette().color(QPalette::Text), ui().MemoDef->palette().color(QPalette::Base)),
              kReadable);
    // A table line in error is marked readably in the dark too.
    ui().MemoDef->setPlainText("0=C4\nnot a line");
    // The second line typed above has no equals sign, so the field marks it with an extra
    // selection whose background is measured here.
    const auto marks = ui().MemoDef->extraSelections();
    ASSERT_FALSE(marks.isEmpty());
    EXPECT_GE(ContrastRatio(ui().MemoDef->palette().color(QPalette::Text), marks[0].format.background().color()),
              kReadable);
    system->trigger();
    EXPECT_EQ(StyleName(), desktopStyle);
    EXPECT_EQ(QApplication::palette().color(QPalette::Base), desktop.color(QPalette::Base));
}

}  // namespace
}  // namespace sonorix
