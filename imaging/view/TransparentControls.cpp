// Controls that let a picture behind them show through, and the test the view control asks of its children.
#include "imaging/view/TransparentControls.h"

namespace quiv {

TransparentBevel::TransparentBevel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setAutoFillBackground(false);
}

bool isSeeThroughControl(const QWidget* control)
{
    if (dynamic_cast<const TransparentBevel*>(control))
        return true;
    if (const auto* label = dynamic_cast<const TransparentLabel*>(control))
        return label->GetTransparent();
    if (const auto* radio = dynamic_cast<const TransparentRadioButton*>(control))
        return radio->GetTransparent();
    if (const auto* check = dynamic_cast<const TransparentCheckBox*>(control))
        return check->GetTransparent();
    if (const auto* group = dynamic_cast<const TransparentGroupBox*>(control))
        return group->GetTransparent();
    if (const auto* panel = dynamic_cast<const TransparentPanel*>(control))
        return panel->GetTransparent();
    return false;
}

} // namespace quiv
