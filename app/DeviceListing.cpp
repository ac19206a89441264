/*
 * Pure helpers behind the device choice: the name without its " - Input" suffix, the entry to
 * select at start from the stored index and name, and the name to keep at exit.
 */
#include "app/DeviceListing.h"

CString DeviceListing::CleanName(const CString& name)
{
    CString clean = name;
    clean.Replace(L" - Input", L"");
    return clean;
}

DeviceListing::Choice DeviceListing::ChooseEntry(int stored, const CString& storedName,
                                                 const std::vector<CString>& names,
                                                 const std::vector<int>& itemData, int defaultInput)
{
    const int count = static_cast<int>(itemData.size());
    const bool inRange = stored >= 0 && stored < count;
    if (storedName.IsEmpty())
    {
        if (inRange)
            return {stored, false};
    }
    else
    {
        // The stored index must also lie within names, which may be shorter than itemData.
        // Checking it first keeps the same entry when two entries share a name.
        if (inRange && stored < static_cast<int>(names.size()) && names[stored] == storedName)
            return {stored, false};
        for (size_t i = 0; i < names.size() && static_cast<int>(i) < count; ++i)
        {
            if (names[i] == storedName)
                return {static_cast<int>(i), false};
        }
    }
    // Reached when no name matched, or when there was no name and the index was out of range.
    // nameMissing is set only if a name was stored; for example, a stored "Mic" that is absent
    // gives {default entry, true}.
    for (int i = 0; i < count; ++i)
    {
        if (itemData[i] == defaultInput)
            return {i, !storedName.IsEmpty()};
    }
    return {-1, !storedName.IsEmpty()};
}

CString DeviceListing::NameToKeep(int selected, const std::vector<CString>& names, int substitute,
                                  const CString& missingName)
{
    // An empty missingName never takes this branch, so selected -1 falls through to the bounds
    // check and yields an empty name.
    if (!missingName.IsEmpty() && selected == substitute)
        return missingName;
    return selected >= 0 && selected < static_cast<int>(names.size()) ? names[selected] : CString();
}
