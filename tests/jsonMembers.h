#pragma once

// What the command line's tests read of a JSON text that QJsonDocument does
// not keep.

#include <QByteArray>
#include <QString>
#include <QStringList>

// The member names of a JSON object text in their written order (QJsonObject
// sorts them).
inline QStringList memberOrder(const QByteArray &object)
{
    QStringList names;
    int depth = 0;
    bool inString = false;
    int start = -1;
    for (int i = 0; i < object.size(); ++i) {
        const char c = object.at(i);
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"') {
                inString = false;
                int j = i + 1;
                while (j < object.size() && object.at(j) == ' ')
                    ++j;
                if (depth == 1 && j < object.size() && object.at(j) == ':')
                    names.append(QString::fromUtf8(object.mid(start, i - start)));
            }
        } else if (c == '"') {
            inString = true;
            start = i + 1;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return names;
}
