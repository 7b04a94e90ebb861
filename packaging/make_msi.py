#!/usr/bin/env python3
"""Makes the Windows Installer package of a program folder with msitools' wixl.

    make_msi.py <program folder> <version a.b.c> <output .msi>

Describes every file and folder of the program folder (empty folders too) as the component group
ProgramFiles under INSTALLDIR, makes the programs' icon from the folder's picture/xylp.gif
(make_icon.sh beside this script) for the Start menu entry and the uninstall entry, then builds
xylp_ssq.wxs (beside this script) with them. The user's files among them are those user_files.txt
(beside this script) names, read by user_files.py: a folder that lacks one is refused; the removal of the product runs the installed upgrade program to clear
what upgrades left in temp/."""
import hashlib
import os
import subprocess
import sys
import tempfile
import uuid
import xml.etree.ElementTree as ET
from xml.sax.saxutils import quoteattr

import user_files


# The user's files among the shipped ones (user_files.txt), each its own component: such a file is
# the user's as soon as it is in the folder. No install, upgrade or repair writes over it (never
# overwrite: the file is installed only where there is none) and removing the program leaves it
# (permanent). wixl reads neither attribute of a component; make_msi.py sets their bits in the
# Component table.
NEVER_OVERWRITE, PERMANENT = 128, 16
SET_PROPERTY = 51
# The removal runs the installed upgrade program (a program file of the package: 2 + 16) with this
# command line, not waiting on its exit code (64), before the files are removed; only on a real
# removal, never when an upgrade removes the older product (UPGRADINGPRODUCTCODE).
RUN_INSTALLED_PROGRAM = 2 + 16 + 64
UPGRADE_PROGRAM = "xylpssq_sj.exe"
REMOVAL_CLEANUP = ("RemoveUpgradeLeftovers", "--remove-leftovers [ProductCode]",
                   'REMOVE~="ALL" AND NOT UPGRADINGPRODUCTCODE')


def ident(kind, rel):
    # Stable identifiers: the same path gives the same Id in every build.
    return kind + hashlib.sha1(rel.encode("utf-8")).hexdigest()[:32].upper()


def guid(rel):
    # A component keeps its GUID from build to build (Windows Installer counts on it).
    return str(uuid.uuid5(uuid.NAMESPACE_URL, "xylp_ssq:" + rel)).upper()


def describe(folder, base):
    """The fragment; each file's Source relative to base, the folder of the fragment (wixl takes
    no absolute Source)."""
    lines, refs = [], []

    def walk(path, rel, depth):
        pad = "  " * depth
        entries = sorted(os.listdir(path))
        files = [e for e in entries if os.path.isfile(os.path.join(path, e))]
        dirs = [e for e in entries if os.path.isdir(os.path.join(path, e))]
        for name in files:
            frel = rel + name
            cid = ident("cmp", frel)
            refs.append(cid)
            lines.append(f'{pad}<Component Id="{cid}" Guid="{guid(frel)}">')
            lines.append(f'{pad}  <File Id="{ident("fil", frel)}" Name={quoteattr(name)} KeyPath="yes" '
                         f'Source={quoteattr(os.path.relpath(os.path.join(path, name), base))}/>')
            lines.append(f"{pad}</Component>")
        if not files and not dirs and rel:
            cid = ident("cmp", rel)
            refs.append(cid)
            lines.append(f'{pad}<Component Id="{cid}" Guid="{guid(rel)}"><CreateFolder/></Component>')
        for name in dirs:
            drel = rel + name + "/"
            lines.append(f'{pad}<Directory Id="{ident("dir", drel)}" Name={quoteattr(name)}>')
            walk(os.path.join(path, name), drel, depth + 1)
            lines.append(f"{pad}</Directory>")

    walk(folder, "", 3)
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           '<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">',
           "  <Fragment>", '    <DirectoryRef Id="INSTALLDIR">'] + lines + ["    </DirectoryRef>",
           '    <ComponentGroup Id="ProgramFiles">'] + [f'      <ComponentRef Id="{r}"/>' for r in refs] + [
           "    </ComponentGroup>", "  </Fragment>", "</Wix>"]
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    folder, version, output = sys.argv[1:]
    here = os.path.dirname(os.path.abspath(__file__))
    try:
        kept = user_files.listed(folder)  # each of the user's files, which the folder must hold
    except user_files.ListError as e:
        sys.exit(f"make_msi.py: {e}")
    with tempfile.TemporaryDirectory() as tmp:
        files = os.path.join(tmp, "files.wxs")
        with open(files, "w", encoding="utf-8") as f:
            f.write(describe(os.path.abspath(folder), tmp))
        icon = os.path.join(tmp, "xylp_ssq.ico")
        subprocess.run(["bash", os.path.join(here, "make_icon.sh"), os.path.join(folder, "picture", "xylp.gif"), icon],
                       check=True)
        description = os.path.join(here, "xylp_ssq.wxs")
        # (wixl finds the description's files relative to the description's folder.)
        subprocess.run(["wixl", "-a", "x64", "-D", "Version=" + version, "-D", "Icon=" + os.path.relpath(icon, here),
                        "-o", output, description, files], check=True)
        what_wixl_drops(description, output, tmp, version, kept)
        if os.path.isfile(os.path.join(folder, UPGRADE_PROGRAM)):
            removal_cleanup(output)


def what_wixl_drops(description, output, tmp, product_version, user_files):
    """Sets again what wixl leaves out of the package. It keeps no text its database code page
    cannot hold, and its database has none: the package gets code page 936 (GBK, the Chinese
    Windows' own), and the product's name, its maker and the Start menu entry's name are set
    again from the description. A custom action that sets a property gets its type again (51: at
    once, not in the installation script). It also ignores IncludeMaximum: the bounds of each version range
    of the Upgrade table are set again (256: the minimum included, 512: the maximum included).
    And it ignores a component's NeverOverwrite and Permanent: both bits are added to the
    attributes of the user's files' components in the Component table."""
    root = ET.parse(description).getroot()
    ns = {"w": "http://schemas.microsoft.com/wix/2006/wi"}
    product = root.find("w:Product", ns)
    queries = [("Property", "Value", "Property", "ProductName", product.get("Name")),
               ("Property", "Value", "Property", "Manufacturer", product.get("Manufacturer"))]
    for shortcut in root.iter("{%s}Shortcut" % ns["w"]):
        queries.append(("Shortcut", "Name", "Shortcut", shortcut.get("Id"), shortcut.get("Name")))
    # A custom action that sets a property runs at once, where it is sequenced (type 51); wixl
    # marks it to run in the installation script, where a property set is lost.
    for action in root.iter("{%s}CustomAction" % ns["w"]):
        if action.get("Property"):
            queries.append(("CustomAction", "Type", "Action", action.get("Id"), SET_PROPERTY))
    # (Attributes is part of the Upgrade table's key: each row is made again.)
    upgrades = []
    for upgrade in root.iter("{%s}Upgrade" % ns["w"]):
        for version in upgrade.iter("{%s}UpgradeVersion" % ns["w"]):
            if version.get("OnlyDetect") == "yes":
                continue  # (wixl writes it whole: see launch_condition_messages)
            bounds = (256 if version.get("IncludeMinimum") == "yes" else 0) + \
                     (512 if version.get("IncludeMaximum") == "yes" else 0)
            fields = ["{%s}" % upgrade.get("Id"), version.get("Minimum"),
                      version.get("Maximum").replace("$(var.Version)", product_version), version.get("Property")]
            for field in fields:
                if "'" in field:
                    sys.exit("make_msi.py: a quote in " + field)
            upgrades += ["-q", f"DELETE FROM `Upgrade` WHERE `ActionProperty` = '{fields[3]}'",
                         "-q", "INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMin`, `VersionMax`, `Attributes`, "
                         f"`ActionProperty`) VALUES ('{fields[0]}', '{fields[1]}', '{fields[2]}', {bounds}, '{fields[3]}')"]
    queries += launch_condition_messages(root, ns)
    attributes = component_attributes(output)
    for rel in user_files:
        component = ident("cmp", rel)
        queries.append(("Component", "Attributes", "Component", component,
                        attributes[component] | NEVER_OVERWRITE | PERMANENT))
    codepage = os.path.join(tmp, "_ForceCodepage.idt")
    with open(codepage, "w", newline="") as f:
        f.write("\r\n\r\n936\t_ForceCodepage\r\n")
    command = ["msibuild", output, "-i", codepage]
    for table, column, key, value, text in queries:
        for quoted in (value, str(text)):
            if "'" in quoted:
                sys.exit("make_msi.py: a quote in " + quoted)
        # A number is set as a number, a text as a text.
        setting = str(text) if isinstance(text, int) else f"'{text}'"
        command += ["-q", f"UPDATE `{table}` SET `{column}` = {setting} WHERE `{key}` = '{value}'"]
    subprocess.run(command + upgrades, check=True)


def launch_condition_messages(root, ns):
    """The messages of the launch conditions (the refusal of a package older than the installed
    version among them), which wixl drops with the rest of its Chinese text: an update of each
    condition's Description. wixl writes the Upgrade row that finds the newer version (OnlyDetect,
    above this version) and sequences LaunchConditions after FindRelatedProducts itself."""
    return [("LaunchCondition", "Description", "Condition", condition.text.strip(), condition.get("Message"))
            for condition in root.find("w:Product", ns).findall("w:Condition", ns)]


def removal_cleanup(package):
    """The removal's step that runs the installed upgrade program to clear what upgrades left in
    temp/ (their download folders, the files they moved aside), sequenced before the files are
    removed, while the program is still there. wixl knows no custom action that runs an installed
    file: its row and its place in the sequence are added to the package."""
    action, command, condition = REMOVAL_CLEANUP
    rows = subprocess.run(["msiinfo", "export", package, "InstallExecuteSequence"], check=True, capture_output=True,
                          text=True).stdout.replace("\r", "").split("\n")[3:]
    remove_files = next(int(row.split("\t")[2]) for row in rows if row.startswith("RemoveFiles\t"))
    subprocess.run(["msibuild", package,
                    "-q", "INSERT INTO `CustomAction` (`Action`, `Type`, `Source`, `Target`) "
                    f"VALUES ('{action}', {RUN_INSTALLED_PROGRAM}, '{ident('fil', UPGRADE_PROGRAM)}', '{command}')",
                    "-q", "INSERT INTO `InstallExecuteSequence` (`Action`, `Condition`, `Sequence`) "
                    f"VALUES ('{action}', '{condition}', {remove_files - 1})"], check=True)


def component_attributes(package):
    """Each component's Attributes as wixl wrote them."""
    table = subprocess.run(["msiinfo", "export", package, "Component"], check=True, capture_output=True,
                           text=True).stdout.replace("\r", "").split("\n")[3:]
    return {row.split("\t")[0]: int(row.split("\t")[3]) for row in table if row}


if __name__ == "__main__":
    main()
