#pragma name Hidden/_Z81/CircleDistortion
#pragma depth off

uniform sampler2D _MainTex = black;
// One ripple in each component.
uniform vec4 _Intensity;
uniform vec4 _Radius;
uniform vec4 _Width;

#pragma fragment
void main() {
  vec2 offset = vUv - 0.5;
  float reach = length(offset * vec2(uTargetSize.x / uTargetSize.y, 1.0));
  vec4 band = max(1.0 - abs(reach - _Radius) / max(_Width, 1e-5), 0.0);
  // A ripple has died away at radius 1, where a finished one stays.
  float push = dot(band * band * (3.0 - 2.0 * band), _Intensity * max(1.0 - _Radius * _Radius, 0.0));
  outColor = texture(_MainTex, vUv - offset * (push / max(reach, 1e-3)));
}
