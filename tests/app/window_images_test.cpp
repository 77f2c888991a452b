// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <memory>

namespace {

// Compares standard icons from the application's running style with those of a separately created
// instance of the style it wraps. SortedSizes puts the available sizes in order of width, so two
// icons compare equal whatever order they list them in. For the toolbar extension buttons the test
// then compares pixels as well; for the OK button it compares sizes only.
QList<QSize> SortedSizes(const QIcon& icon) {
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    return sizes;
}

// The style the program runs with must hand out the same images as the
// style it wraps, only read another way.
TEST(QuickStyleImages, ExtensionButtonsMatchTheWrappedStyle) {
    const auto* wrapper = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(wrapper, nullptr);
    // A new instance made from the base style's name has no proxy around it, so its icons show
    // what the wrapped style gives by itself.
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(wrapper->baseStyle()->name()));
    ASSERT_NE(plain, nullptr);
    struct Case {
        QStyle::StandardPixmap pixmap;
        Qt::LayoutDirection direction;
    };
    for (const Case c : {Case{QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight},
                         Case{QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft},
                         Case{QStyle::SP_ToolBarVerticalExtensionButton, Qt::LeftToRight}}) {
        SCOPED_TRACE(testing::Message() << "pixmap " << c.pixmap << " direction " << c.direction);
        QStyleOption option;
        option.direction = c.direction;
        const QIcon ours = QApplication::style()->standardIcon(c.pixmap, &option);
        const QIcon theirs = plain->standardIcon(c.pixmap, &option);
        ASSERT_FALSE(theirs.isNull());
        EXPECT_EQ(SortedSizes(ours), SortedSizes(theirs));
        // The sort is ascending, so the last entry is the widest image, and both icons are
        // rendered at that same size.
        const QSize size = SortedSizes(theirs).constLast();
        EXPECT_EQ(ours.pixmap(size).toImage(), theirs.pixmap(size).toImage());
    }
    // Everything else is the wrapped style's own.
    EXPECT_EQ(SortedSizes(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton)),
              SortedSizes(plain->standardIcon(QStyle::SP_DialogOkButton)));
}

}  // namespace
