#!/bin/sh
# Refreshes the Polish catalogue resources/translations/polish.ts from the
# sources: texts new in the code are added as unfinished entries (fill them
# in with Qt Linguist or a text editor), existing translations are kept, and
# texts gone from the code stay in the file marked "vanished". The English
# catalogue resources/translations/english.ts holds only the texts with a
# count (%n), whose singular English needs ("1 weld", "2 welds").
# resources/translations/mainContentTexts.h lists the central object's texts
# that the catalogue keeps ready ahead of their code.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
lupdate=${LUPDATE:-lupdate}
command -v "$lupdate" >/dev/null 2>&1 || lupdate=/usr/lib/qt5/bin/lupdate

sources=""
for dir in app device store model reports cloud qml cli; do
    [ -d "$dir" ] && sources="$sources $dir"
done
# shellcheck disable=SC2086
"$lupdate" -silent -locations none -extensions cpp,h,qml,js -target-language pl_PL \
    $sources resources/translations/mainContentTexts.h \
    -ts resources/translations/polish.ts
# shellcheck disable=SC2086
"$lupdate" -silent -locations none -pluralonly -extensions cpp,h,qml,js -target-language en_GB \
    $sources -ts resources/translations/english.ts
for ts in polish english; do
    echo "Updated resources/translations/$ts.ts; unfinished entries:"
    grep -c 'type="unfinished"' resources/translations/$ts.ts || true
done
