#pragma once

// Declares which public members of a model the mapper fills, each from the JSON member of the same name:
//
//     class ZOPCity : public ZOPBaseModel<ZOPCity> {
//     public:
//         int64_t id = 0;
//         std::string name;
//         QV_JSON_FIELDS(id, name)
//     };
//
// A model that extends another model lists only its own members:
//     QV_JSON_FIELDS_EXTENDING(ZOPTeam, extra_member, other_member)
//
// Where the JSON name cannot be the member's name (a getter of that name returns a derived value), the entry
// names the member and its key, in the same list:
//     QV_JSON_FIELDS(id, QV_JSON_KEY(rawScore, "score"), nickname)
// The macros expand to the visitor the mapper calls:
//     template <class Model, class Visitor>
//     static void visitJSONFields(Model& model, Visitor&& visit) { visit("id", model.id); ... }

#define QV_JSON_FIELDS(...)                                          \
    template <class QvModel, class QvVisitor>                        \
    static void visitJSONFields(QvModel& model, QvVisitor&& visit) { \
        QV_JSON_FOR_EACH(QV_JSON_VISIT_FIELD, __VA_ARGS__)           \
    }

#define QV_JSON_FIELDS_EXTENDING(Base, ...)                          \
    template <class QvModel, class QvVisitor>                        \
    static void visitJSONFields(QvModel& model, QvVisitor&& visit) { \
        Base::visitJSONFields(model, visit);                         \
        QV_JSON_FOR_EACH(QV_JSON_VISIT_FIELD, __VA_ARGS__)           \
    }

// A member read from the JSON member `key`.
#define QV_JSON_KEY(member, key) (member, key)

// An entry is a member's name, or (member, key) from QV_JSON_KEY.
#define QV_JSON_VISIT_FIELD(entry) QV_JSON_CAT(QV_JSON_VISIT_, QV_JSON_IS_PAIR(entry))(entry)
#define QV_JSON_VISIT_0(name) visit(#name, model.name);
#define QV_JSON_VISIT_1(pair) QV_JSON_VISIT_KEYED pair
#define QV_JSON_VISIT_KEYED(member, key) visit(key, model.member);
// 1 when the entry is in parentheses, else 0.
#define QV_JSON_IS_PAIR(entry) QV_JSON_SECOND(QV_JSON_PROBE entry, 0, ~)
#define QV_JSON_PROBE(...) ~, 1
#define QV_JSON_SECOND(...) QV_JSON_SECOND_(__VA_ARGS__)
#define QV_JSON_SECOND_(first, second, ...) second
#define QV_JSON_CAT(a, b) QV_JSON_CAT_(a, b)
#define QV_JSON_CAT_(a, b) a##b

// QV_JSON_FOR_EACH(macro, a, b, c) expands to macro(a) macro(b) macro(c), for up to 342 arguments.
#define QV_JSON_PARENS ()
#define QV_JSON_EXPAND(...) QV_JSON_EXPAND4(QV_JSON_EXPAND4(QV_JSON_EXPAND4(QV_JSON_EXPAND4(__VA_ARGS__))))
#define QV_JSON_EXPAND4(...) QV_JSON_EXPAND3(QV_JSON_EXPAND3(QV_JSON_EXPAND3(QV_JSON_EXPAND3(__VA_ARGS__))))
#define QV_JSON_EXPAND3(...) QV_JSON_EXPAND2(QV_JSON_EXPAND2(QV_JSON_EXPAND2(QV_JSON_EXPAND2(__VA_ARGS__))))
#define QV_JSON_EXPAND2(...) QV_JSON_EXPAND1(QV_JSON_EXPAND1(QV_JSON_EXPAND1(QV_JSON_EXPAND1(__VA_ARGS__))))
#define QV_JSON_EXPAND1(...) __VA_ARGS__
#define QV_JSON_FOR_EACH(macro, ...) __VA_OPT__(QV_JSON_EXPAND(QV_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define QV_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(QV_JSON_FOR_EACH_AGAIN QV_JSON_PARENS(macro, __VA_ARGS__))
#define QV_JSON_FOR_EACH_AGAIN() QV_JSON_FOR_EACH_STEP
