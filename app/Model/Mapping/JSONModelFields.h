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
// Where the JSON name cannot be the member's name (a getter of that name returns a derived value), write the
// visitor by hand; it is what the macros expand to:
//     template <class Model, class Visitor>
//     static void visitJSONFields(Model& model, Visitor&& visit) { visit("score", model.rawScore); ... }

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

#define QV_JSON_VISIT_FIELD(name) visit(#name, model.name);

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
