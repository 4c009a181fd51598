/*
 * Turns text from the company register into mail recipients, a mailto link and web addresses.
 * checkedMailAddress is the gate that the other two mail functions send each address through, so
 * an unfit address leaves empty text or drops out of the list. webPage applies the same idea to
 * web addresses and answers an invalid QUrl instead.
 */
#include "companymail.h"

using namespace Qt::StringLiterals;

namespace tav::companies {

QString checkedMailAddress(const QString& address)
{
    const QString a = address.trimmed();
    if (a.isEmpty() || !a.contains(u'@'))
        return QString();
    for (const QChar c : a) {
        if (c.isSpace() || c.category() == QChar::Other_Control || QStringView(u"\"<>,;()[]\\").contains(c))
            return QString();
    }
    return a;
}

QString mailRecipient(const QString& name, const QString& address)
{
    const QString a = checkedMailAddress(address);
    if (a.isEmpty())
        return QString();
    QString display;
    bool plain = true;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c == u'\n' || c == u'\r')
            continue;
        display += c;
        plain = plain && (c.isLetterOrNumber() || c == u' ');
    }
    display = display.trimmed();
    if (!plain) {
        // Backslashes are doubled before quotes are escaped. In the other order the backslash put
        // before a quote would itself be doubled, and the quote would end the display name early.
        display.replace(u'\\', u"\\\\"_s).replace(u'"', u"\\\""_s);
        display = u'"' + display + u'"';
    }
    return display + u'<' + a + u'>';
}

QString mailtoAll(const QStringList& addresses)
{
    QStringList encoded;
    for (const QString& address : addresses) {
        const QString a = checkedMailAddress(address);
        if (!a.isEmpty())
            encoded << QString::fromLatin1(QUrl::toPercentEncoding(a, "@"));
    }
    // Without this test a list of unfit addresses would give a bare "mailto:".
    if (encoded.isEmpty())
        return QString();
    return u"mailto:"_s + encoded.join(u',');
}

QUrl webPage(const QString& http)
{
    const QString text = http.trimmed();
    if (text.isEmpty())
        return QUrl();
    QUrl url(text, QUrl::StrictMode);
    if (url.scheme().isEmpty())
        url = QUrl(u"http://"_s + text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http"_s && scheme != u"https"_s) || url.host().isEmpty())
        return QUrl();
    return url;
}

} // namespace tav::companies
