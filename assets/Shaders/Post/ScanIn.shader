#pragma name Hidden/_Z81/ScanIn
#pragma depth off

uniform sampler2D _MainTex = black;
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _PreTex = black;
uniform sampler2D _PatternTex = black;
uniform mat4 _ClipToWorld;
uniform vec4 _PreColor = vec4(1.0);
uniform vec4 _GlowColor = vec4(1.0);
// The pattern's size and intensity, the glow's width, and the progress.
uniform vec4 _PatternParams = vec4(6.0, 0.0, 0.00001, 0.0);
uniform vec4 _PosAndDistance = vec4(0.0, 0.0, 0.0, 10.0);

#pragma vertex
out vec4 vMiddle;
void main() {
  StandardVertex();
  vMiddle = _ClipToWorld * vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}

#pragma fragment
in vec4 vMiddle;
void main() {
  vec3 world = WorldPosition(vMiddle, PixelOf(_CameraDepthTexture).r, _ClipToWorld);
  float pattern = texture(_PatternTex, fract(world.xz / _PatternParams.x)).r * _PatternParams.y;
  float reach = distance(world, _PosAndDistance.xyz) / max(_PosAndDistance.w, 1e-5);
  // How far the rim has gone past this point. A finished scan leaves nothing hidden, however far away.
  float past = _PatternParams.w >= 1.0 ? 2.0 : _PatternParams.w - reach - 0.25 * pattern;
  float glow = max(1.0 - past / max(_PatternParams.z, 1e-5), 0.0);

  vec4 source = PixelOf(_MainTex);
  vec3 before = texture(_PreTex, vUv).rgb * _PreColor.rgb;
  outColor = vec4(past > 0.0 ? source.rgb + _GlowColor.rgb * glow : before, source.a);
}
