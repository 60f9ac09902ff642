"""A tiny Windows Installer package built at test time with wixl (Debian
package wixl): it installs the file installed.txt into
[ProgramFilesFolder]CdmenuTest and the registry value
HKLM\\Software\\CdmenuTest "Installed" = "1"."""

from __future__ import annotations

import shutil
import subprocess
import uuid
from pathlib import Path

WXS = """<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="*" Name="Cdmenu Test Package" Language="1033" Version="1.0.0"
           Manufacturer="cdmenu tests" UpgradeCode="{upgrade}">
    <Package InstallerVersion="200" Compressed="yes" InstallScope="perMachine"/>
    <Media Id="1" Cabinet="data.cab" EmbedCab="yes"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="ProgramFilesFolder">
        <Directory Id="INSTALLDIR" Name="CdmenuTest">
          <Component Id="Main" Guid="{component}">
            <File Id="Marker" Name="installed.txt" Source="installed.txt" KeyPath="yes"/>
            <RegistryValue Root="HKLM" Key="Software\\CdmenuTest" Name="Installed"
                           Type="string" Value="1"/>
          </Component>
        </Directory>
      </Directory>
    </Directory>
    <Feature Id="All" Level="1"><ComponentRef Id="Main"/></Feature>
  </Product>
</Wix>
"""


def build_msi(folder: Path, name: str = "drv.msi") -> Path:
    """Builds the package in `folder` and returns its path."""
    wixl = shutil.which("wixl")
    if wixl is None:
        raise RuntimeError("wixl not found (apt-get install wixl)")
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "installed.txt").write_text("installed by the cdmenu test package\r\n")
    (folder / "package.wxs").write_text(
        WXS.format(upgrade=str(uuid.uuid4()).upper(), component=str(uuid.uuid4()).upper()))
    subprocess.run([wixl, "-o", name, "package.wxs"], cwd=folder, check=True,
                   capture_output=True)
    return folder / name
