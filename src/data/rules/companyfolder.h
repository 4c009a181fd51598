#pragma once

#include <QString>

namespace tav::rules {

// The one folder-name component a company's name gives: every character a folder name cannot hold here
// or on a shared Windows folder ("/", "\", ":", "*", "?", '"', "<", ">", "|" and control characters)
// becomes "_", blanks and dots at the ends are dropped, and a name left empty gives "Firma " + number.
// So no name can climb out of its folder or name another's.
QString companyFolderName(const QString& name, int number);

// A new company folder: the data folder's "kunder" or "leverandorer" folder + the folder name, created
// here (with a trailing "/"). Empty when it could not be created.
QString createCompanyFolder(const QString& name, int number, bool supplier);

// The company folder's own sub-folder of the synchronisation folder: "sync" + the last part of FirmaBane
// made a folder name, created when missing. Empty when FirmaBane has no last part or it cannot be created.
QString companySyncFolder(const QString& firmaBane, int number);

} // namespace tav::rules
