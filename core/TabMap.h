#pragma once

#include <QString>

// Main tab name -> page name -> page document.
class TabMap
{
public:
    TabMap() = delete;

    // The document of the tab's page; empty for a name that is not a tab.
    static QString pagePathForTab(const QString &tabName);
};
