#include "Pictures.h"

namespace Pictures {

QString Banner() {
    return QStringLiteral(":/pictures/banner.png");
}
QString Footer() {
    return QStringLiteral(":/pictures/footer.png");
}
QString Icon() {
    return QStringLiteral(":/pictures/icon.png");
}

} // namespace Pictures
