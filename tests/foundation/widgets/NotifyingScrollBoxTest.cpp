/*
 * Moves the scroll bars of a small box over large content and checks that the box announces a
 * move, with itself as the sender, before the value changes.
 */
#include "foundation/widgets/NotifyingScrollBox.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace quiv {
namespace {

TEST(NotifyingScrollBoxTest, ReportsEveryScrollBarMoveBeforeTheBoxScrolls)
{
    NotifyingScrollBox box;
    auto* content = new QWidget;
    // Content larger than the box in both directions gives both bars a range to move in.
    content->resize(1000, 1000);
    box.setWidget(content);
    box.resize(100, 100);
    box.show();

    // Stores the bar values at the moment of each signal; (0, 0) for the first shows that nothing
    // had moved yet.
    std::vector<std::pair<int, int>> seen;
    QObject::connect(&box, &NotifyingScrollBox::scrollBarAboutToMove, [&](NotifyingScrollBox* sender) {
        EXPECT_EQ(sender, &box);
        seen.emplace_back(box.horizontalScrollBar()->value(), box.verticalScrollBar()->value());
    });

    box.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(0, 0)) << "reported while the old position still holds";
    EXPECT_GT(box.verticalScrollBar()->value(), 0);

    box.horizontalScrollBar()->setSliderDown(true);
    box.horizontalScrollBar()->setSliderPosition(50);
    box.horizontalScrollBar()->setSliderDown(false);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[1].first, 0);
    EXPECT_EQ(box.horizontalScrollBar()->value(), 50);
}

} // namespace
} // namespace quiv
