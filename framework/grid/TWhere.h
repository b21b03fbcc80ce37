#pragma once

#include <QString>

namespace fw::grid {

// One criterion of one column: conditions on a fixed SQL expression, joined by " OR ", and
// whether the column's criterion as a whole is negated.
class TWhere {
public:
    enum Operator {
        Equal = 0,
        NotEqual = 1,
        Greater = 2,
        GreaterOrEqual = 3,
        Less = 4,
        LessOrEqual = 5,
        Like = 6
    };

    explicit TWhere(QString fieldExpression) : m_fieldExpression(std::move(fieldExpression)) {}

    static QString operatorText(int code);

    const QString& FieldExpression() const { return m_fieldExpression; }
    const QString& Conditions() const { return m_conditions; }
    // Replaces the conditions with a text of the caller's own.
    void setConditions(const QString& conditions) { m_conditions = conditions; }
    bool Exclude() const { return m_exclude; }
    void setExclude(bool on) { m_exclude = on; }

    // The value goes in quoted for SQL, or as a number with "." as its decimal point. A
    // condition already present is not added again.
    void AddCondition(const QString& value, int code, bool quoted);
    // One quoted condition per ";"-separated piece; an empty text adds one empty value.
    void AddTextConditions(const QString& text, int code);
    void AddNumberCondition(const QString& text, int code);
    void ClearConditions() { m_conditions.clear(); }

private:
    QString m_fieldExpression;
    QString m_conditions;
    bool m_exclude = false;
};

}  // namespace fw::grid
