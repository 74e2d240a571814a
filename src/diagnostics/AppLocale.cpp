#include "diagnostics/AppLocale.h"

namespace tarvik {

QLocale AppLocale::display()
{
    return QLocale::system();
}

} // namespace tarvik
