// Controls that let a picture behind them show through, and the test the view control asks of its children.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace quiv {

// Keeps a control's background see-through while Transparent is on.
template <typename Base>
class TransparentControl : public Base {
public:
    explicit TransparentControl(QWidget* parent = nullptr) : Base(parent) { applyTransparency(); }

    bool GetTransparent() const noexcept { return transparent_; }
    void SetTransparent(bool value)
    {
        if (value == transparent_)
            return;
        transparent_ = value;
        applyTransparency();
        Base::update();
    }

private:
    void applyTransparency() { Base::setAutoFillBackground(!transparent_); }

    bool transparent_ = true;
};

class TransparentLabel : public TransparentControl<QLabel> {
public:
    using TransparentControl::TransparentControl;
};
class TransparentRadioButton : public TransparentControl<QRadioButton> {
public:
    using TransparentControl::TransparentControl;
};
class TransparentCheckBox : public TransparentControl<QCheckBox> {
public:
    using TransparentControl::TransparentControl;
};
class TransparentGroupBox : public TransparentControl<QGroupBox> {
public:
    using TransparentControl::TransparentControl;
};
class TransparentPanel : public TransparentControl<QFrame> {
public:
    using TransparentControl::TransparentControl;
};

// A bevel line or box; always see-through.
class TransparentBevel : public QFrame {
public:
    explicit TransparentBevel(QWidget* parent = nullptr);
};

// Whether control is one of the see-through controls above with transparency on
// (a bevel always); any other control, even a transparent plain label, is not.
bool isSeeThroughControl(const QWidget* control);

} // namespace quiv
