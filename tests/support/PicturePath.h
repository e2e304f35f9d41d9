#pragma once

#include <QString>

// Where a test saves a picture of what it drew, for a person to look at: the
// folder LOTWICK_TEST_PNG_DIR names, else a folder of this user's own in the
// temporary folder (/tmp/lotwick-pictures-<uid>), so that users running the
// tests on one machine do not meet each other's files. The folder is made
// when missing.
QString PicturePath(const QString& name);
