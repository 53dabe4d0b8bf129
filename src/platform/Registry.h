#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/Object.h"

namespace eb {

// How a content reference (a path such as "Warrior/AttackBox" or "template:FloatingNumber") becomes
// an object while a file is loaded.
using ObjectResolver = std::function<GameObject*(std::string_view path)>;
// Where an object of a copied tree went: copies of objects inside the tree, others unchanged.
using ObjectMapper = std::function<GameObject*(GameObject*)>;

// One content field of a component class: set from JSON, read back as JSON, and (for
// references) re-pointed when a tree is copied.
struct FieldInfo {
    std::string name;
    bool isReference = false;
    // A text the game shows (a label's text, a hint, a notice's wording): a string or a list of
    // strings, in English in content and shown through the catalogue of the chosen language.
    bool shownText = false;
    std::function<bool(Component&, const nlohmann::json&, const ObjectResolver&, std::string&)> set;
    std::function<nlohmann::json(const Component&)> get;
    std::function<void(Component&, const ObjectMapper&)> remap;
};

// What the registry knows about one component class.
struct ClassInfo {
    std::string name;
    std::type_index type{typeid(void)};
    // Lower runs earlier within a callback pass; equal orders run in creation order.
    int order = 0;
    std::function<std::shared_ptr<Component>()> create;
    std::function<std::shared_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Component&)>, std::less<>> methods;
    // Handlers that take a bound argument from content ("ItemShop.Buy(RedStone)").
    std::map<std::string, std::function<void(Component&, const std::string&)>, std::less<>>
        argumentMethods;

    const FieldInfo* field(std::string_view fieldName) const;
};

// Converts one field type to and from JSON. Specialised below for every supported type.
template <class T>
struct FieldCodec;

template <class M>
concept ReferenceField = requires {
    typename FieldCodec<M>::IsReference;
};

// Maps component names to classes and their content fields. Content creates and fills every
// component through it; button handlers are found here by name.
class ComponentRegistry {
public:
    template <class T>
    class Builder {
    public:
        explicit Builder(ClassInfo& info) : info_(info) {}

        template <class M, class C>
        requires std::is_base_of_v<C, T> Builder& field(std::string name, M C::*member) {
            FieldInfo f;
            f.name = std::move(name);
            f.isReference = ReferenceField<M>;
            f.set = [member](Component& c, const nlohmann::json& j, const ObjectResolver& r,
                             std::string& error) {
                return FieldCodec<M>::fromJson(static_cast<T&>(c).*member, j, r, error);
            };
            f.get = [member](const Component& c) {
                return FieldCodec<M>::toJson(static_cast<const T&>(c).*member);
            };
            if constexpr (ReferenceField<M>) {
                f.remap = [member](Component& c, const ObjectMapper& map) {
                    FieldCodec<M>::remap(static_cast<T&>(c).*member, map);
                };
            }
            info_.fields.push_back(std::move(f));
            return *this;
        }
        // A content field that holds a text the game shows (see FieldInfo::shownText).
        template <class M, class C>
        requires std::is_base_of_v<C, T> Builder& text(std::string name, M C::*member) {
            field(std::move(name), member);
            info_.fields.back().shownText = true;
            return *this;
        }
        Builder& method(std::string name, void (T::*fn)()) {
            info_.methods[std::move(name)] = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
            return *this;
        }
        Builder& method(std::string name, void (T::*fn)(const std::string&)) {
            info_.argumentMethods[std::move(name)] = [fn](Component& c, const std::string& a) {
                (static_cast<T&>(c).*fn)(a);
            };
            return *this;
        }
        // A handler that does no more than show (or hide) the object a content field names,
        // after `first` when given (a click, say): content calls it by name like any other.
        template <class C>
        requires std::is_base_of_v<C, T> Builder& shows(std::string name, ObjRef C::*object,
                                                        void (T::*first)() const = nullptr) {
            return showing(std::move(name), object, true, first);
        }
        template <class C>
        requires std::is_base_of_v<C, T> Builder& hides(std::string name, ObjRef C::*object,
                                                        void (T::*first)() const = nullptr) {
            return showing(std::move(name), object, false, first);
        }
        Builder& order(int executionOrder) {
            info_.order = executionOrder;
            return *this;
        }

    private:
        template <class C>
        Builder& showing(std::string name, ObjRef C::*object, bool shown,
                         void (T::*first)() const) {
            info_.methods[std::move(name)] = [object, shown, first](Component& c) {
                T& component = static_cast<T&>(c);
                if (first) (component.*first)();
                if (GameObject* o = (component.*object).get()) o->setActive(shown);
            };
            return *this;
        }

        ClassInfo& info_;
    };

    template <class T>
    Builder<T> add(std::string name) {
        auto info = std::make_unique<ClassInfo>();
        info->name = name;
        info->type = std::type_index(typeid(T));
        info->create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
        info->clone = [](const Component& c) {
            return std::static_pointer_cast<Component>(
                std::make_shared<T>(static_cast<const T&>(c)));
        };
        ClassInfo& ref = *info;
        byType_[ref.type] = &ref;
        byName_[std::move(name)] = std::move(info);
        return Builder<T>(ref);
    }

    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(const std::type_info& type) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
    std::map<std::type_index, const ClassInfo*> byType_;
};

// The one registry of the program; the engine's own components are registered on first use.
ComponentRegistry& registry();

// Each game component class describes itself beside its own code, in a static
// `describe(ComponentRegistry&)`: its content name, fields and handlers. Each folder hands its
// classes to the registry in one explicit list, so that what is registered never depends on
// the order in which a program's static objects start.
template <class... Classes>
void describeAll(ComponentRegistry& r) {
    (Classes::describe(r), ...);
}

// ---- field codecs ----

// The largest magnitude a number from content may have: far beyond any size, speed or balance
// value the game uses, and far below where floats stop being finite.
inline constexpr double kMaxContentNumber = 1.0e9;
// A JSON number as a double when it is finite and within kMaxContentNumber; else false with `e`.
bool contentNumber(const nlohmann::json& j, double& out, std::string& e);

template <class T>
requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
    static bool fromJson(T& out, const nlohmann::json& j, const ObjectResolver&, std::string& e) {
        if (!j.is_number()) {
            e = "expected a number";
            return false;
        }
        // As a double first: every JSON number fits one, and nothing wraps on the way in.
        double d = 0.0;
        if (!contentNumber(j, d, e)) return false;
        if constexpr (std::is_integral_v<T>) {
            const bool whole =
                j.is_number_integer() || d == static_cast<double>(static_cast<long long>(d));
            if (!whole || d < double(std::numeric_limits<T>::min()) ||
                d > double(std::numeric_limits<T>::max())) {
                e = "expected a whole number that fits the field";
                return false;
            }
            out = j.is_number_integer() ? static_cast<T>(j.get<long long>()) : static_cast<T>(d);
            return true;
        }
        out = static_cast<T>(d);
        return true;
    }
    static nlohmann::json toJson(const T& v) { return v; }
};

template <>
struct FieldCodec<bool> {
    static bool fromJson(bool& out, const nlohmann::json& j, const ObjectResolver&, std::string& e);
    static nlohmann::json toJson(const bool& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static bool fromJson(std::string& out, const nlohmann::json& j, const ObjectResolver&,
                         std::string& e);
    static nlohmann::json toJson(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
    static bool fromJson(Vec2& out, const nlohmann::json& j, const ObjectResolver&, std::string& e);
    static nlohmann::json toJson(const Vec2& v) { return nlohmann::json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Color> {
    static bool fromJson(Color& out, const nlohmann::json& j, const ObjectResolver&,
                         std::string& e);
    static nlohmann::json toJson(const Color& v) {
        return nlohmann::json::array({v.r, v.g, v.b, v.a});
    }
};

template <>
struct FieldCodec<ObjRef> {
    using IsReference = void;
    static bool fromJson(ObjRef& out, const nlohmann::json& j, const ObjectResolver& r,
                         std::string& e);
    static nlohmann::json toJson(const ObjRef& v);
    static void remap(ObjRef& v, const ObjectMapper& map);
};

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    using IsReference = void;
    static bool fromJson(Ref<T>& out, const nlohmann::json& j, const ObjectResolver& r,
                         std::string& e) {
        ObjRef object;
        if (!FieldCodec<ObjRef>::fromJson(object, j, r, e)) return false;
        if (!object) {
            out.reset();
            return true;
        }
        out = object->getComponentRef<T>();
        if (!out) {
            e = "the object \"" + object->name + "\" has no such component";
            return false;
        }
        return true;
    }
    static nlohmann::json toJson(const Ref<T>& v) {
        return v ? nlohmann::json(v->gameObject().name) : nlohmann::json();
    }
    static void remap(Ref<T>& v, const ObjectMapper& map) {
        T* target = v.rawUnchecked();
        if (!target) return;
        GameObject* mapped = map(&ownerOf(*target));
        if (mapped && mapped != &ownerOf(*target)) v = mapped->getComponentRef<T>();
    }
};

// A list of values: each element through its own codec.
template <class T>
struct VectorCodec {
    static bool fromJson(std::vector<T>& out, const nlohmann::json& j, const ObjectResolver& r,
                         std::string& e) {
        if (!j.is_array()) {
            e = "expected an array";
            return false;
        }
        std::vector<T> values(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!FieldCodec<T>::fromJson(values[i], j[i], r, e)) {
                e = "element " + std::to_string(i) + ": " + e;
                return false;
            }
        }
        out = std::move(values);
        return true;
    }
    static nlohmann::json toJson(const std::vector<T>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const T& x : v) a.push_back(FieldCodec<T>::toJson(x));
        return a;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> : VectorCodec<T> {};

// A list of references is itself a reference field: each element is re-pointed in copies.
template <class T>
requires ReferenceField<T>
struct FieldCodec<std::vector<T>> : VectorCodec<T> {
    using IsReference = void;
    static void remap(std::vector<T>& v, const ObjectMapper& map) {
        for (T& x : v) FieldCodec<T>::remap(x, map);
    }
};

}  // namespace eb

namespace eb {

// An optional value: null in JSON is "none".
template <class T>
struct FieldCodec<std::optional<T>> {
    static bool fromJson(std::optional<T>& out, const nlohmann::json& j, const ObjectResolver& r,
                         std::string& e) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        T value{};
        if (!FieldCodec<T>::fromJson(value, j, r, e)) return false;
        out = std::move(value);
        return true;
    }
    static nlohmann::json toJson(const std::optional<T>& v) {
        return v ? FieldCodec<T>::toJson(*v) : nlohmann::json();
    }
};

}  // namespace eb
