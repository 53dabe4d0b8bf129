/*
 * Lists the engine's component types with the registry, giving each one a type name and a name for
 * each field that can be set on it. registerEngineComponents is the entry point: plain components
 * go straight to the registry's add, while interface elements pass through element, which lists
 * their shared layout and focus fields first and hands back the builder for the type's own. A
 * codec for the rigidbody's body type sits above it, so that this enum is written in JSON as a
 * word.
 */
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Physics.h"
#include "platform/Registry.h"
#include "platform/Render.h"
#include "platform/UI.h"

namespace eb {

// An explicit specialization has to be declared before the first use that would instantiate the
// general template, so this one stays above registerEngineComponents, where bodyType is
// registered.
template <>
struct FieldCodec<Rigidbody2D::BodyType> {
    // Matches the word exactly, case included: "static" gives Static, while "Static" is refused.
    // On failure `out` keeps the value it had, and only the message in `e` is set.
    static bool fromJson(Rigidbody2D::BodyType& out, const nlohmann::json& j, const ObjectResolver&,
                         std::string& e) {
        // A value that is not a string becomes "", which matches none of the three words, so a
        // number or null ends in the same error as a misspelled word.
        std::string s = j.is_string() ? j.get<std::string>() : "";
        if (s == "dynamic")
            out = Rigidbody2D::BodyType::Dynamic;
        else if (s == "kinematic")
            out = Rigidbody2D::BodyType::Kinematic;
        else if (s == "static")
            out = Rigidbody2D::BodyType::Static;
        else {
            e = "expected \"dynamic\", \"kinematic\" or \"static\"";
            return false;
        }
        return true;
    }
    // The words must stay the ones fromJson accepts, or a written value could not be read back.
    // Static is the fallback, so a body type added to the enum would be written as "static" until
    // it gets a case here and in fromJson.
    static nlohmann::json toJson(const Rigidbody2D::BodyType& v) {
        return v == Rigidbody2D::BodyType::Dynamic     ? "dynamic"
               : v == Rigidbody2D::BodyType::Kinematic ? "kinematic"
                                                       : "static";
    }
};

namespace {
// T needs a member for each of these twelve names, its own or inherited, or the instantiation does
// not compile. Returning the builder lets the caller chain on: element<Panel> lists these twelve,
// then color and sprite.
template <class T>
ComponentRegistry::Builder<T> element(ComponentRegistry& r, std::string name) {
    return r.add<T>(std::move(name))
        .field("anchorMin", &T::anchorMin)
        .field("anchorMax", &T::anchorMax)
        .field("pivot", &T::pivot)
        .field("position", &T::position)
        .field("size", &T::size)
        .field("raycastTarget", &T::raycastTarget)
        .field("focusFirst", &T::focusFirst)
        .field("focusable", &T::focusable)
        .field("focusUp", &T::focusUp)
        .field("focusDown", &T::focusDown)
        .field("focusLeft", &T::focusLeft)
        .field("focusRight", &T::focusRight);
}
}  // namespace

// The quoted names are separate from the C++ members: renaming a member leaves its registered name
// alone, and nothing at compile time checks that a name and its member pointer belong together.
void registerEngineComponents(ComponentRegistry& r) {
    r.add<Rigidbody2D>("Rigidbody2D")
        .field("bodyType", &Rigidbody2D::bodyType)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("drag", &Rigidbody2D::drag)
        .field("fixedRotation", &Rigidbody2D::fixedRotation);
    r.add<BoxCollider2D>("BoxCollider2D")
        .field("size", &BoxCollider2D::size)
        .field("offset", &BoxCollider2D::offset)
        .field("isTrigger", &BoxCollider2D::isTrigger)
        .field("friction", &BoxCollider2D::friction)
        .field("density", &BoxCollider2D::density);
    r.add<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("puppet", &Animator::puppet);
    r.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake);
    r.add<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("sortingLayer", &SpriteRenderer::sortingLayer)
        .field("order", &SpriteRenderer::order);
    r.add<TileMapRenderer>("TileMapRenderer")
        .field("sprite", &TileMapRenderer::sprite)
        .field("width", &TileMapRenderer::width)
        .field("height", &TileMapRenderer::height)
        .field("tiles", &TileMapRenderer::tiles)
        .field("flips", &TileMapRenderer::flips)
        .field("cellSize", &TileMapRenderer::cellSize)
        .field("color", &TileMapRenderer::color)
        .field("sortingLayer", &TileMapRenderer::sortingLayer)
        .field("order", &TileMapRenderer::order);
    r.add<ParallaxBackground>("ParallaxBackground")
        .field("sprite", &ParallaxBackground::sprite)
        .field("factor", &ParallaxBackground::factor)
        .field("color", &ParallaxBackground::color)
        .field("sortingLayer", &ParallaxBackground::sortingLayer)
        .field("order", &ParallaxBackground::order);
    r.add<Camera>("Camera")
        .field("orthographicSize", &Camera::orthographicSize)
        .field("background", &Camera::background);
    r.add<WorldLabel>("WorldLabel")
        .field("text", &WorldLabel::text)
        .field("color", &WorldLabel::color)
        .field("characterSize", &WorldLabel::characterSize)
        .field("sortingLayer", &WorldLabel::sortingLayer)
        .field("order", &WorldLabel::order);
    element<UIElement>(r, "UIElement");
    element<Panel>(r, "Panel").field("color", &Panel::color).field("sprite", &Panel::sprite);
    element<Button>(r, "Button")
        .field("interactable", &Button::interactable)
        .field("back", &Button::back)
        .field("sprite", &Button::sprite)
        .field("color", &Button::color)
        .field("onClick", &Button::onClick)
        .field("onDown", &Button::onDown)
        .field("onUp", &Button::onUp);
    // This type and FocusTabs go through add rather than element, so the anchors, size and focus
    // fields are not registered for them.
    r.add<ScreenBack>("ScreenBack").field("onBack", &ScreenBack::onBack);
    r.add<FocusTabs>("FocusTabs")
        .field("panels", &FocusTabs::panels)
        .field("openers", &FocusTabs::openers);
    element<Slider>(r, "Slider")
        .field("value", &Slider::value)
        .field("interactable", &Slider::interactable)
        .field("onValueChanged", &Slider::onValueChanged);
    // The label's text is registered through text() instead of field(), as is the placeholder of
    // TextEntry; the typed text of TextEntry and the text of WorldLabel use field().
    element<Label>(r, "Label")
        .text("text", &Label::text)
        .field("color", &Label::color)
        .field("fontSize", &Label::fontSize)
        .field("align", &Label::align)
        .field("overflow", &Label::overflow);
    element<Image>(r, "Image")
        .field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("fillAmount", &Image::fillAmount)
        .field("fillMethod", &Image::fillMethod);
    element<TextEntry>(r, "TextEntry")
        .field("text", &TextEntry::text)
        .text("placeholder", &TextEntry::placeholder)
        .field("characterLimit", &TextEntry::characterLimit)
        .field("onEndEdit", &TextEntry::onEndEdit);
}

}  // namespace eb
