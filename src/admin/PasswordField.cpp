#include "admin/PasswordField.h"

#include <QApplication>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleFactory>

namespace admin {

namespace {

// The application's style, except that password boxes echo "*".
class StarPasswordStyle : public QProxyStyle {
public:
    StarPasswordStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void makeStarPasswordField(QLineEdit* field) {
    auto* style = new StarPasswordStyle;
    style->setParent(field); // a widget does not own the style it is given
    field->setStyle(style);
    field->setEchoMode(QLineEdit::Password);
}

} // namespace admin
