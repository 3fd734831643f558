#pragma once
// A widget that draws a named sprite, tinted by its colour: whole (stretched), nine-sliced, or partly filled.
#include <algorithm>
#include <string>

#include "platform/ui/Sprites.h"
#include "platform/ui/Widget.h"

namespace zq {

class Sprite : public Widget {
public:
    enum class Type { Simple, Sliced };
    enum class Fill { None, Horizontal, Vertical, Radial };

    const std::string& spriteName() const { return name_; }
    // An unknown name draws nothing (and the screen tour reports it).
    void setSprite(const std::string& name) { name_ = name; }
    bool spriteFound() const { return Sprites::has(name_); }
    // Sizes the widget to the sprite's own size.
    void makePixelPerfect();

    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    Fill fill() const { return fill_; }
    void setFill(Fill f) { fill_ = f; }
    // 0..1 of the sprite shown: from the left, the bottom, or clockwise from the top.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = std::clamp(f, 0.f, 1.f); }
    // Fills from the right, the top, or anticlockwise.
    bool invertFill() const { return invertFill_; }
    void setInvertFill(bool on) { invertFill_ = on; }
    Blend blend() const { return blend_; }
    void setBlend(Blend b) { blend_ = b; }

    void draw(UiDrawContext& context) const override;
    bool drawsAdditive() const override { return blend_ == Blend::Additive; }

private:
    std::string name_;
    Type type_ = Type::Simple;
    Fill fill_ = Fill::None;
    float fillAmount_ = 1;
    bool invertFill_ = false;
    Blend blend_ = Blend::Alpha;
};

} // namespace zq
