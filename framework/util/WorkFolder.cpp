#include "framework/util/WorkFolder.h"

#include "framework/util/TemporaryFiles.h"

namespace fw::util {

// QTemporaryDir makes the folder with mode 0700.
WorkFolder::WorkFolder() {
    if (m_folder.isValid())
        TemporaryFiles::Remember(m_folder.path());
}

WorkFolder::~WorkFolder() {
    if (m_folder.isValid()) {
        m_folder.remove();
        TemporaryFiles::Forget(m_folder.path());
    }
}

}  // namespace fw::util
