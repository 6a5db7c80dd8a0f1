// The texts between the core and the windows: the UTF-16 view takes only a text that outlives it.
#include "ui/Texts.h"

#include <QString>
#include <utility>

namespace torvane::ui {
namespace {

template <class T>
concept ViewableAsU16 = requires(T&& text) {
    U16(std::forward<T>(text));
};

static_assert(ViewableAsU16<QString&>);
static_assert(ViewableAsU16<const QString&>);
static_assert(!ViewableAsU16<QString>, "a temporary QString would leave the view dangling");

}  // namespace
}  // namespace torvane::ui
