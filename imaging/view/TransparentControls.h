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
class TTransparentControl : public Base {
public:
    explicit TTransparentControl(QWidget* parent = nullptr) : Base(parent) { applyTransparency(); }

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

class TPGLabel : public TTransparentControl<QLabel> {
public:
    using TTransparentControl::TTransparentControl;
};
class TPGRadioButton : public TTransparentControl<QRadioButton> {
public:
    using TTransparentControl::TTransparentControl;
};
class TPGCheckBox : public TTransparentControl<QCheckBox> {
public:
    using TTransparentControl::TTransparentControl;
};
class TPGGroupBox : public TTransparentControl<QGroupBox> {
public:
    using TTransparentControl::TTransparentControl;
};
class TPGPanel : public TTransparentControl<QFrame> {
public:
    using TTransparentControl::TTransparentControl;
};

// A bevel line or box; always see-through.
class TPGBevel : public QFrame {
public:
    explicit TPGBevel(QWidget* parent = nullptr);
};

// Whether control is one of the see-through controls above with transparency on
// (a bevel always); any other control, even a transparent plain label, is not.
bool IsTransparentPGControl(const QWidget* control);

} // namespace quiv
