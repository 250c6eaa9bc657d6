#pragma once

#include <QString>

// Page name -> URL of the page's QML document.
class PageMap
{
public:
    PageMap() = delete;

    // Empty for a name that is not a page.
    static QString pagePath(const QString &pageName);
};
