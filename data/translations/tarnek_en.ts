<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>fAbout</name>
    <message>
        <source>关于 TARNEK</source>
        <translation>About TARNEK</translation>
    </message>
    <message>
        <source>Icon and cursor editor</source>
        <translation>Icon and cursor editor</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Released under the %1.</source>
        <translation>Released under the %1.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>fCapture</name>
    <message>
        <source>屏幕捕获</source>
        <translation>Screen Capture</translation>
    </message>
    <message>
        <source>捕获区域</source>
        <translation>Capture area</translation>
    </message>
    <message>
        <source>拖拽自定义</source>
        <translation>Drag custom</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>宽度</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>捕获!</source>
        <translation>Capture!</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Bitmap (%1x%2 pixels) successfully captured to Clipboard.</source>
        <translation>Bitmap (%1x%2 pixels) successfully captured to Clipboard.</translation>
    </message>
    <message>
        <source>Unexpexted error capturing area to Clipboard.</source>
        <translation>Unexpexted error capturing area to Clipboard.</translation>
    </message>
</context>
<context>
    <name>fImport</name>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Zoom in|Zoom out|1:1|Scroll mode|Color selector mode|Restore transparency</source>
        <translation>Zoom in|Zoom out|1:1|Scroll mode|Color selector mode|Restore transparency</translation>
    </message>
    <message>
        <source>ARGB格式/s</source>
        <translation>ARGB format/s</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>宽度</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>导入&amp;8-bit</source>
        <translation>Import &amp;8-bit</translation>
    </message>
    <message>
        <source>导入 &amp;4-bit</source>
        <translation>Import &amp;4-bit</translation>
    </message>
    <message>
        <source>导入 &amp;1-bit</source>
        <translation>Import &amp;1-bit</translation>
    </message>
    <message>
        <source>溢出错误</source>
        <translation>Diffuse error</translation>
    </message>
    <message>
        <source>重取样</source>
        <translation>Resample</translation>
    </message>
    <message>
        <source>展开</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Unexpected error importing image.</source>
        <translation>Unexpected error importing image.</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
</context>
<context>
    <name>fMain</name>
    <message>
        <source>导出格式为 PNG...</source>
        <translation>Export format as PNG...</translation>
    </message>
    <message>
        <source>最近的文件</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>Color Screen</source>
        <translation>Color Screen</translation>
    </message>
    <message>
        <source>Color A</source>
        <translation>Color A</translation>
    </message>
    <message>
        <source>Color B</source>
        <translation>Color B</translation>
    </message>
    <message>
        <source>Alpha = 255</source>
        <translation>Alpha = 255</translation>
    </message>
    <message>
        <source>画布</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <source>屏幕色彩...</source>
        <translation>Screen color...</translation>
    </message>
    <message>
        <source>像素网格</source>
        <translation>Pixel grid</translation>
    </message>
    <message>
        <source>抗锯齿	Shift+A</source>
        <translation>Antialias	Shift+A</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>适合窗口</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>透明显示为棋盘格</source>
        <translation>Transparency as checkerboard</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>选区</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>特效</source>
        <translation>Effect</translation>
    </message>
    <message>
        <source>水平旋转</source>
        <translation>Flip horizontally</translation>
    </message>
    <message>
        <source>垂直旋转</source>
        <translation>Flip vertically</translation>
    </message>
    <message>
        <source>左旋90度</source>
        <translation>Rotate 90° left</translation>
    </message>
    <message>
        <source>右旋90度</source>
        <translation>Rotate 90° right</translation>
    </message>
    <message>
        <source>不透明度</source>
        <translation>Alpha</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>增益</source>
        <translation>Enhance</translation>
    </message>
    <message>
        <source>蒙板...</source>
        <translation>Mask...</translation>
    </message>
    <message>
        <source>阴影	Shift+S</source>
        <translation>Shadow	Shift+S</translation>
    </message>
    <message>
        <source>模糊阴影	Shift+B</source>
        <translation>Blurred shadow	Shift+B</translation>
    </message>
    <message>
        <source>衰减	Shift+F</source>
        <translation>Fade	Shift+F</translation>
    </message>
    <message>
        <source>扫描线	Shift+L</source>
        <translation>Scan lines	Shift+L</translation>
    </message>
    <message>
        <source>上色 A	Shift+C</source>
        <translation>Colorize with A	Shift+C</translation>
    </message>
    <message>
        <source>灰度	Shift+G</source>
        <translation>Grey scale	Shift+G</translation>
    </message>
    <message>
        <source>负片	Shift+N</source>
        <translation>Negative	Shift+N</translation>
    </message>
    <message>
        <source>柔和	Shift+O</source>
        <translation>Soften	Shift+O</translation>
    </message>
    <message>
        <source>锐化	Shift+H</source>
        <translation>Sharpen	Shift+H</translation>
    </message>
    <message>
        <source>去斑	Shift+D</source>
        <translation>Despeckle	Shift+D</translation>
    </message>
    <message>
        <source>Cannot rotate: the document has a %1x%2 format of this depth already.</source>
        <translation>Cannot rotate: the document has a %1x%2 format of this depth already.</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>新建...</source>
        <translation>New...</translation>
    </message>
    <message>
        <source>打开...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>另存为...</source>
        <translation>Save as...</translation>
    </message>
    <message>
        <source>导入文件...</source>
        <translation>Import file...</translation>
    </message>
    <message>
        <source>导入到剪切板...</source>
        <translation>Import from clipboard...</translation>
    </message>
    <message>
        <source>资源管理器...</source>
        <translation>Explorer...</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Unexpected error opening resource.</source>
        <translation>Unexpected error opening resource.</translation>
    </message>
    <message>
        <source>Current%1has been changed.<byte value="xd"/>
<byte value="xd"/>
Save changes before continuing ?</source>
        <translation>Current%1has been changed.<byte value="xd"/>
<byte value="xd"/>
Save changes before continuing ?</translation>
    </message>
    <message>
        <source> icon </source>
        <translation> icon </translation>
    </message>
    <message>
        <source> cursor </source>
        <translation> cursor </translation>
    </message>
    <message>
        <source>Unexpected error loading resource.</source>
        <translation>Unexpected error loading resource.</translation>
    </message>
    <message>
        <source>Unexpected error saving resource.</source>
        <translation>Unexpected error saving resource.</translation>
    </message>
    <message>
        <source>Unexpected error importing image.</source>
        <translation>Unexpected error importing image.</translation>
    </message>
    <message>
        <source>This format already exists. Choose another format.</source>
        <translation>This format already exists. Choose another format.</translation>
    </message>
    <message>
        <source>Cannot remove the only image in an icon.</source>
        <translation>Cannot remove the only image in an icon.</translation>
    </message>
    <message>
        <source>Do you want to remove the &lt;%1&gt; format from the current icon ?<byte value="xd"/>
<byte value="xd"/>
This action can not be undone.</source>
        <translation>Do you want to remove the &lt;%1&gt; format from the current icon ?<byte value="xd"/>
<byte value="xd"/>
This action can not be undone.</translation>
    </message>
    <message>
        <source>Undo is not available: its temporary files cannot be written or read.<byte value="xd"/>
Your changes are kept; save them to be safe.</source>
        <translation>Undo is not available: its temporary files cannot be written or read.<byte value="xd"/>
Your changes are kept; save them to be safe.</translation>
    </message>
    <message>
        <source>导入 B 到屏幕</source>
        <translation>Import B as screen</translation>
    </message>
    <message>
        <source>不透明的</source>
        <translation>Opaque</translation>
    </message>
    <message>
        <source>导出屏幕到 B</source>
        <translation>Export screen as B</translation>
    </message>
    <message>
        <source>线宽</source>
        <translation>Line width</translation>
    </message>
    <message>
        <source>画笔宽度</source>
        <translation>Brush width</translation>
    </message>
    <message>
        <source>橡皮宽度</source>
        <translation>Eraser width</translation>
    </message>
    <message>
        <source>容差</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <source>形状类型</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>形状宽度</source>
        <translation>Shape width</translation>
    </message>
    <message>
        <source>AHSL容差</source>
        <translation>AHSL tolerance</translation>
    </message>
    <message>
        <source>Bold|Italic</source>
        <translation>Bold|Italic</translation>
    </message>
    <message>
        <source>选择不透明度</source>
        <translation>Pick alpha</translation>
    </message>
    <message>
        <source>Hot spot coord.:</source>
        <translation>Hot spot coord.:</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>Monochrome</translation>
    </message>
    <message>
        <source>16 colors</source>
        <translation>16 colors</translation>
    </message>
    <message>
        <source>256 colors</source>
        <translation>256 colors</translation>
    </message>
    <message>
        <source>True color</source>
        <translation>True color</translation>
    </message>
    <message>
        <source>ARGB color</source>
        <translation>ARGB color</translation>
    </message>
    <message>
        <source>New|Load|Save as...|Undo|Redo|Cut|Copy|Paste|Screen capture</source>
        <translation>New|Load|Save as...|Undo|Redo|Cut|Copy|Paste|Screen capture</translation>
    </message>
    <message>
        <source>Add format|Remove format</source>
        <translation>Add format|Remove format</translation>
    </message>
    <message>
        <source>Selection frame|Pencil|Straight line|Brush|Eraser|Shape|Flood fill|Text|Color selector|Set hot spot</source>
        <translation>Selection frame|Pencil|Straight line|Brush|Eraser|Shape|Flood fill|Text|Color selector|Set hot spot</translation>
    </message>
    <message>
        <source>Paint all pixels|Paint even pixels|Paint odd pixels</source>
        <translation>Paint all pixels|Paint even pixels|Paint odd pixels</translation>
    </message>
    <message>
        <source>ARGB PNG</source>
        <translation>ARGB PNG</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>关于 TARNEK...</source>
        <translation>About TARNEK...</translation>
    </message>
    <message>
        <source>调色板</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>载入...</source>
        <translation>Load...</translation>
    </message>
    <message>
        <source>保存...</source>
        <translation>Save...</translation>
    </message>
    <message>
        <source>预定义</source>
        <translation>Predefined</translation>
    </message>
    <message>
        <source>灰度 216</source>
        <translation>Halftone 216</translation>
    </message>
    <message>
        <source>灰色标度</source>
        <translation>Grey scale</translation>
    </message>
    <message>
        <source>光谱</source>
        <translation>Spectrum</translation>
    </message>
    <message>
        <source>Windows XP</source>
        <translation>Windows XP</translation>
    </message>
    <message>
        <source>最优的</source>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>Unexpected error loading palette.</source>
        <translation>Unexpected error loading palette.</translation>
    </message>
    <message>
        <source>Unexpected error saving palette.</source>
        <translation>Unexpected error saving palette.</translation>
    </message>
    <message>
        <source>Dither to palette ?</source>
        <translation>Dither to palette ?</translation>
    </message>
    <message>
        <source>Formats</source>
        <translation>Formats</translation>
    </message>
    <message>
        <source>Actual size</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>Palette</source>
        <translation>Palette</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>Alpha</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <source>Unexpected error exporting format.</source>
        <translation>Unexpected error exporting format.</translation>
    </message>
    <message>
        <source>The animated cursor was damaged and has been mended:</source>
        <translation>The animated cursor was damaged and has been mended:</translation>
    </message>
    <message>
        <source>Open it? The file stays as it is until you save.</source>
        <translation>Open it? The file stays as it is until you save.</translation>
    </message>
    <message>
        <source>Unexpected error creating the format.</source>
        <translation>Unexpected error creating the format.</translation>
    </message>
    <message>
        <source>动画</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>添加帧</source>
        <translation>Add frame</translation>
    </message>
    <message>
        <source>复制帧</source>
        <translation>Duplicate frame</translation>
    </message>
    <message>
        <source>删除帧</source>
        <translation>Delete frame</translation>
    </message>
    <message>
        <source>帧左移</source>
        <translation>Move frame left</translation>
    </message>
    <message>
        <source>帧右移</source>
        <translation>Move frame right</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>The sequence cannot be read.</source>
        <translation>The sequence cannot be read.</translation>
    </message>
    <message>
        <source>Main toolbar</source>
        <translation>Main toolbar</translation>
    </message>
    <message>
        <source>Drawing tools</source>
        <translation>Drawing tools</translation>
    </message>
    <message>
        <source>Pixel mask</source>
        <translation>Pixel mask</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Tool options</source>
        <translation>Tool options</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Font size</translation>
    </message>
    <message>
        <source>Font style</source>
        <translation>Font style</translation>
    </message>
    <message>
        <source>Not all of the Xcursor file can be kept:</source>
        <translation>Not all of the Xcursor file can be kept:</translation>
    </message>
    <message>
        <source>Saved. An Xcursor file holds one 32-bit image per size and frame; not kept:</source>
        <translation>Saved. An Xcursor file holds one 32-bit image per size and frame; not kept:</translation>
    </message>
</context>
<context>
    <name>fMaskFix</name>
    <message>
        <source>蒙板</source>
        <translation>Mask</translation>
    </message>
    <message>
        <source>之前</source>
        <translation>Before</translation>
    </message>
    <message>
        <source>之后</source>
        <translation>After</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>fNew</name>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>文件类型</source>
        <translation>File type</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Icon</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>fNewFormat</name>
    <message>
        <source>新建图像格式</source>
        <translation>New Image Format</translation>
    </message>
    <message>
        <source>颜色深度</source>
        <translation>Color depth</translation>
    </message>
    <message>
        <source>黑白模式</source>
        <translation>Monochrome</translation>
    </message>
    <message>
        <source>16色</source>
        <translation>16 colors</translation>
    </message>
    <message>
        <source>256色</source>
        <translation>256 colors</translation>
    </message>
    <message>
        <source>真彩</source>
        <translation>True color</translation>
    </message>
    <message>
        <source>ARGB 色</source>
        <translation>ARGB color</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>自定义:</source>
        <translation>Custom:</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>溢出错误</source>
        <translation>Diffuse error</translation>
    </message>
    <message>
        <source>从当前格式 (%1)</source>
        <translation>From the current format (%1)</translation>
    </message>
    <message>
        <source>从最大的 ARGB 格式 (%1)</source>
        <translation>From the largest ARGB format (%1)</translation>
    </message>
    <message>
        <source>无 ARGB 格式</source>
        <translation>no ARGB format</translation>
    </message>
    <message>
        <source>宽度</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>高度</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>fResourceExplorer</name>
    <message>
        <source>资源管理器</source>
        <translation>Resource explorer</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1 icon or cursor group(s)</source>
        <translation>%1 icon or cursor group(s)</translation>
    </message>
    <message>
        <source>skipped: %1</source>
        <translation>skipped: %1</translation>
    </message>
    <message>
        <source>cursor</source>
        <translation>cursor</translation>
    </message>
    <message>
        <source>icon</source>
        <translation>icon</translation>
    </message>
    <message>
        <source>%1 image(s): </source>
        <translation>%1 image(s): </translation>
    </message>
    <message>
        <source>unreadable: %1</source>
        <translation>unreadable: %1</translation>
    </message>
    <message>
        <source>%1 file(s) written to %2</source>
        <translation>%1 file(s) written to %2</translation>
    </message>
    <message>
        <source>not written: %1</source>
        <translation>not written: %1</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groups</translation>
    </message>
</context>
<context>
    <name>mDrop</name>
    <message>
        <source>Opened the first of %1 dropped files</source>
        <translation>Opened the first of %1 dropped files</translation>
    </message>
</context>
<context>
    <name>mImport</name>
    <message>
        <source>Choose import format/s please.</source>
        <translation>Choose import format/s please.</translation>
    </message>
    <message>
        <source>Custom format already has been selected.</source>
        <translation>Custom format already has been selected.</translation>
    </message>
</context>
<context>
    <name>mPaletteColors</name>
    <message>
        <source>This entry is being used for masking or</source>
        <translation>This entry is being used for masking or</translation>
    </message>
    <message>
        <source>is the last black entry in the color palette.</source>
        <translation>is the last black entry in the color palette.</translation>
    </message>
    <message>
        <source>Choose another entry.</source>
        <translation>Choose another entry.</translation>
    </message>
    <message>
        <source>The color palette does not include the color black.</source>
        <translation>The color palette does not include the color black.</translation>
    </message>
    <message>
        <source>Use of &apos;screen&apos; color will be unpredictable until a true black entry (0,0,0)</source>
        <translation>Use of &apos;screen&apos; color will be unpredictable until a true black entry (0,0,0)</translation>
    </message>
    <message>
        <source>has been defined in the color palette.</source>
        <translation>has been defined in the color palette.</translation>
    </message>
</context>
<context>
    <name>ucCaptureOverlay</name>
    <message>
        <source>屏幕捕获</source>
        <translation>Screen Capture</translation>
    </message>
</context>
<context>
    <name>ucFrameStrip</name>
    <message>
        <source>Rate</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>/60 s</source>
        <translation>/60 s</translation>
    </message>
    <message>
        <source>How long the current frame shows, in jiffies of 1/60 s</source>
        <translation>How long the current frame shows, in jiffies of 1/60 s</translation>
    </message>
    <message>
        <source>Sequence</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>The steps in playing order: frame numbers, each with @rate when it has its own</source>
        <translation>The steps in playing order: frame numbers, each with @rate when it has its own</translation>
    </message>
</context>
</TS>
